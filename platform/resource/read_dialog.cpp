// DIALOG name x y cx cy, then CAPTION, FONT, STYLE, CLASS and CONTROL lines up to END.
#include <vector>

#include "platform/resource/blocks.h"
#include "platform/resource/fields.h"

namespace platform::resource::detail {

namespace {

// Positions span the signed 16-bit range; ReadBox starts width and height at 0, so only x and y
// may be negative.
constexpr std::int64_t kMinPosition = -32768;
constexpr std::int64_t kMaxCoordinate = 32767;
// The range takes a 16-bit number written signed or unsigned. -1 and 65535 both pass, and stay
// different ints when ids are compared.
constexpr std::int64_t kMinControlId = -32768;
constexpr std::int64_t kMaxControlId = 65535;
constexpr std::int64_t kMaxFontPoints = 255;
constexpr std::string_view kDefaultDialogClass = "CclDlg";

struct Box {
    int x = 0, y = 0, cx = 0, cy = 0;
};

// Each Integer call takes the next field, so the order of these calls is the order in the script:
// x, y, width, height. The DIALOG header and CONTROL lines share it.
Box ReadBox(Fields& fields) {
    Box box;
    box.x = static_cast<int>(fields.Integer("x", kMinPosition, kMaxCoordinate));
    box.y = static_cast<int>(fields.Integer("y", kMinPosition, kMaxCoordinate));
    box.cx = static_cast<int>(fields.Integer("width", 0, kMaxCoordinate));
    box.cy = static_cast<int>(fields.Integer("height", 0, kMaxCoordinate));
    return box;
}

// Field order is number, optional name, class, text, box, styles. A bare word straight after the
// number is the name; without one, `names` is left as it was.
ControlTemplate ReadControl(Fields& fields, std::vector<ControlName>& names) {
    ControlTemplate control;
    control.id = static_cast<int>(fields.Integer("control number", kMinControlId, kMaxControlId));
    if (fields.NextIsWord()) {
        ControlName named{fields.Identifier("control name"), control.id};
        // Both directions are checked, so a name stands for one number and a number has one name.
        // FindControlId returns the first match and relies on this. Controls without a name never
        // enter the list, so they may share a number.
        for (const ControlName& other : names) {
            if (SameName(other.name, named.name))
                fields.Fail("duplicate control name " + named.name + " in one dialog");
            if (other.id == named.id)
                fields.Fail("control " + std::to_string(named.id) + " is named twice, " +
                            other.name + " and " + named.name);
        }
        // Reached only if Fail does not return; otherwise a duplicate would still be added.
        names.push_back(std::move(named));
    }
    control.className = fields.Text("control class");
    // The class must say something, while the text that follows may be empty.
    if (control.className.empty()) fields.Fail("a control class cannot be empty");
    control.text = fields.Text("control text");
    const Box box = ReadBox(fields);
    control.x = box.x;
    control.y = box.y;
    control.cx = box.cx;
    control.cy = box.cy;
    control.style = fields.Styles();
    return control;
}

// Each of CAPTION, FONT, STYLE and CLASS may be given once.
void Once(bool& seen, const Fields& fields, std::string_view keyword) {
    // `seen` belongs to the caller and is set here, so each dialog needs its own flags, starting
    // false.
    if (seen) fields.Fail(std::string(keyword) + " is given twice in one dialog");
    seen = true;
}

}  // namespace

// Reads the header to its end first, then takes body lines from the shared reader until
// NextInBlock returns false. The statements may come in any order; controls keep the order of
// their lines.
DialogTemplate ReadDialog(LineReader& reader, const Line& header) {
    DialogTemplate dialog;
    Fields head(header);
    dialog.name = head.Name("dialog name");
    const Box box = ReadBox(head);
    head.Finish();
    dialog.x = box.x;
    dialog.y = box.y;
    dialog.cx = box.cx;
    dialog.cy = box.cy;
    // Set before the loop, so that a CLASS line simply overwrites it.
    dialog.className = kDefaultDialogClass;

    // Separate flags are needed because the values cannot tell: after CAPTION "" the caption is
    // still empty, yet a second CAPTION must fail.
    bool caption = false;
    bool font = false;
    bool style = false;
    bool cls = false;
    Line line;
    while (NextInBlock(reader, header, line)) {
        const std::string_view keyword = Keyword(line);
        Fields fields(line);
        if (keyword == "CONTROL") {
            // controlNames grows with each named control, so a new one is checked against those
            // above it in this dialog only.
            dialog.controls.push_back(ReadControl(fields, dialog.controlNames));
        } else if (keyword == "CAPTION") {
            Once(caption, fields, keyword);
            dialog.caption = fields.Text("caption");
        } else if (keyword == "FONT") {
            Once(font, fields, keyword);
            // The least size is 1 because a fontPoints of 0 means the system font, the state when
            // no FONT line is given.
            dialog.fontPoints = static_cast<int>(fields.Integer("point size", 1, kMaxFontPoints));
            dialog.fontFace = fields.Text("font face");
            if (dialog.fontFace.empty()) fields.Fail("a font face cannot be empty");
        } else if (keyword == "STYLE") {
            Once(style, fields, keyword);
            if (fields.AtEnd()) fields.Fail("STYLE needs at least one style");
            dialog.style = fields.Styles();
        } else if (keyword == "CLASS") {
            Once(cls, fields, keyword);
            dialog.className = fields.Text("dialog class");
            if (dialog.className.empty()) fields.Fail("a dialog class cannot be empty");
        } else {
            fields.Fail("unknown dialog statement " +
                        (keyword.empty() ? std::string("(a string)") : std::string(keyword)) +
                        " (expected CAPTION, FONT, STYLE, CLASS, CONTROL or END)");
        }
        // The one check for leftover fields, shared by all the statements; a new branch needs none
        // of its own but must read all its fields.
        fields.Finish();
    }
    return dialog;
}

}  // namespace platform::resource::detail
