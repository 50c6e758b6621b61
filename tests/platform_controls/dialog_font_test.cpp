// The fonts a dialog gives its controls: its template's font, except that a fixed-pitch template
// font is left to the lists and data, and buttons and labels keep the system font.
#include "fixture.h"

namespace {

// Opens the same seven controls under a chosen template font and asks each one for its font by
// WM_GETFONT. The answers are compared as handles with the dialog's own font and with the stock
// system font. One test uses a fixed-pitch face, where the controls divide between the two fonts,
// and the other a proportional face, where they do not.
class DialogFontTest : public ControlsTest {
  protected:
    static HWND OpenWithFont(const char* face, int points) {
        platform::resource::DialogTemplate t;
        t.name = "DLG_FONT";
        t.caption = "Fonts";
        t.cx = 200;
        t.cy = 120;
        t.fontPoints = points;
        t.fontFace = face;
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        // The identifiers run from 1 to 7 without a gap, because the proportional test loops over
        // them. Statics 4 and 5 differ in their text and in SS_NOPREFIX, and with a fixed-pitch
        // font they fall on opposite sides.
        t.controls = {Control(1, "CclBtn", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 4, 40, 20),
                      Control(2, "BUTTON", "Plain", BS_PUSHBUTTON, 50, 4, 40, 20),
                      Control(3, "CclCheck", "Check", BS_CHECKBOX, 4, 30),
                      Control(4, "CclStatic", " Label", SS_LEFT, 4, 44),
                      Control(5, "CclStatic", "", SS_LEFT | SS_NOPREFIX, 4, 58),
                      Control(6, "LISTBOX", "", LBS_NOTIFY | WS_BORDER, 4, 72, 100, 40),
                      Control(7, "EDIT", "", WS_BORDER, 110, 72, 60, 12)};
        return platform::core::CreateModelessDialog(t, nullptr, RecordingProc, 0, {});
    }
    static HGDIOBJ FontOf(HWND dialog, int id) {
        return reinterpret_cast<HGDIOBJ>(SendDlgItemMessage(dialog, id, WM_GETFONT, 0, 0));
    }
};

TEST_F(DialogFontTest, AFixedPitchTemplateFontIsLeftToListsAndData) {
    HWND d = OpenWithFont("Terminal", 9);
    ASSERT_TRUE(d);
    auto* const own = reinterpret_cast<HGDIOBJ>(SendMessage(d, WM_GETFONT, 0, 0));
    const HGDIOBJ system = GetStockObject(SYSTEM_FONT);
    // If the dialog's font were the system font, the table below could not tell the two groups
    // apart.
    ASSERT_NE(own, system);
    const struct {
        int id;
        // Static 5, the list box and the edit field take the dialog's font; the buttons, the check
        // box and the label take the system font.
        HGDIOBJ font;
    } cases[] = {{1, system}, {2, system}, {3, system}, {4, system}, {5, own}, {6, own}, {7, own}};
    for (const auto& c : cases) EXPECT_EQ(FontOf(d, c.id), c.font) << "control " << c.id;
}

TEST_F(DialogFontTest, AProportionalTemplateFontGoesToEveryControl) {
    HWND d = OpenWithFont("Helv", 8);
    ASSERT_TRUE(d);
    auto* const own = reinterpret_cast<HGDIOBJ>(SendMessage(d, WM_GETFONT, 0, 0));
    // Without this, a match with the dialog's font could also mean that the control had kept the
    // system font.
    ASSERT_NE(own, GetStockObject(SYSTEM_FONT));
    for (int id = 1; id <= 7; ++id) EXPECT_EQ(FontOf(d, id), own) << "control " << id;
}

}  // namespace
