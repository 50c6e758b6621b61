// MessageBox: a dialog built in code from the flags, with the library's pictured buttons, an
// icon, and the text sized to fit; written to the transcript with the answer it got.
#include <algorithm>
#include <string>

#include "platform/controls/classes.h"
#include "platform/controls/gdi_tools.h"
#include "platform/controls/message_box_shape.h"
#include "platform/core/dialog.h"
#include "platform/system/trace.h"

namespace platform::controls {

namespace {

// Pixels of the layout.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;
constexpr int kMaxTextWidth = 420;
constexpr int kButtonMinWidth = 84;
constexpr int kButtonPadding = 28;  // beside a button's picture and text
constexpr int kButtonPicture = 22;  // the picture and its gap
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 10;
constexpr int kButtonsAbove = 14;
constexpr int kMinClientWidth = 160;
// Id for the icon and the text. MessageBoxProc compares command ids only with those of the shape's
// buttons, so these two need no id of their own.
constexpr int kUnlabelled = -1;

// The base values divide in every pixel-to-unit conversion, so they must stay above zero. 8 and 16
// stand in when the device context or the font's metrics can't be had.
struct Metrics {
    int baseX = 8;
    int baseY = 16;
    SIZE text;
    int buttonWidth = kButtonMinWidth;
};

// Wraps the text at kMaxTextWidth and finds one width for all the buttons, that of the widest
// label, so that the row is even.
Metrics Measure(const std::string& text, const MessageBoxShape& shape) {
    Metrics m;
    WindowDC dc(nullptr);
    HDC hdc = dc.get();
    if (!hdc) return m;
    Selection font(hdc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm;
    if (GetTextMetrics(hdc, &tm) && tm.tmAveCharWidth > 0 && tm.tmHeight > 0) {
        m.baseX = tm.tmAveCharWidth;
        m.baseY = tm.tmHeight;
    }
    RECT r{0, 0, kMaxTextWidth, 0};
    // Measured as shown: "&&" is one "&", as on the classic message box.
    DrawText(hdc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    // At least one line high, so an empty text still gets a row of its own in the layout.
    m.text = {r.right - r.left,
              std::max(static_cast<int>(r.bottom - r.top), static_cast<int>(tm.tmHeight))};
    for (const MessageButton& b : shape.buttons) {
        SIZE size;
        GetTextExtentPoint(hdc, b.text, -1, &size);
        // A label 50 pixels wide needs 50 + 22 + 28 = 100. One of 34 or less stays at the minimum
        // of 84.
        m.buttonWidth =
            std::max(m.buttonWidth, static_cast<int>(size.cx) + kButtonPicture + kButtonPadding);
    }
    return m;
}

// Pixels to dialog units: positions round down, sizes round up so that nothing shrinks.
int ToUnitsX(const Metrics& m, int px) {
    return px * 4 / m.baseX;
}
int ToUnitsY(const Metrics& m, int px) {
    return px * 8 / m.baseY;
}
// With baseX 8, 85 pixels become (340 + 7) / 8 = 43 units, or 86 pixels. Plain division would give
// 42 units, or 84 pixels, and cut one off.
int SizeUnitsX(const Metrics& m, int px) {
    return (px * 4 + m.baseX - 1) / m.baseX;
}
int SizeUnitsY(const Metrics& m, int px) {
    return (px * 8 + m.baseY - 1) / m.baseY;
}

void AddControl(resource::DialogTemplate& t, const Metrics& m, int id, const char* cls,
                std::string text, RECT px, DWORD style) {
    resource::ControlTemplate c;
    c.id = id;
    c.className = cls;
    c.text = std::move(text);
    c.x = ToUnitsX(m, px.left);
    c.y = ToUnitsY(m, px.top);
    c.cx = SizeUnitsX(m, px.right - px.left);
    c.cy = SizeUnitsY(m, px.bottom - px.top);
    c.style = style;
    t.controls.push_back(std::move(c));
}

// The template's position: centred over the owner, or on the screen; relative to the owner's
// client area as dialog positions are.
void Place(resource::DialogTemplate& t, const Metrics& m, HWND owner, SIZE client) {
    const int frame = GetSystemMetrics(SM_CXDLGFRAME);
    const SIZE outer{client.cx + 2 * frame, client.cy + 2 * frame + GetSystemMetrics(SM_CYCAPTION)};
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    POINT origin{0, 0};
    HWND top = owner;
    // Climbs from a child control to the window that holds it, so the box is centred over the
    // whole window and not over the control.
    while (top && GetParent(top) && (GetWindowLong(top, GWL_STYLE) & WS_CHILD))
        top = GetParent(top);
    if (top && IsWindow(top)) {
        GetWindowRect(top, &area);
        ClientToScreen(top, &origin);
    }
    const int x = area.left + (area.right - area.left - outer.cx) / 2 - origin.x;
    const int y = area.top + (area.bottom - area.top - outer.cy) / 2 - origin.y;
    t.x = ToUnitsX(m, x);
    t.y = ToUnitsY(m, y);
    t.cx = SizeUnitsX(m, client.cx);
    t.cy = SizeUnitsY(m, client.cy);
}

// Lays everything out in pixels from the top left of the client area; AddControl and Place convert
// to dialog units at the end.
resource::DialogTemplate Build(HWND owner, const std::string& text, const std::string& caption,
                               const MessageBoxShape& shape) {
    const Metrics m = Measure(text, shape);
    resource::DialogTemplate t;
    t.className = "CclDlg";
    t.caption = caption;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;

    const bool icon = shape.icon != MessageIcon::None;
    const int textLeft = kMargin + (icon ? kIconSize + kIconGap : 0);
    // The taller of icon and text sets the height, and the other is centred against it: a 16-pixel
    // line beside the icon starts at 12 + (32 - 16) / 2 = 20.
    const int bodyHeight = std::max(icon ? kIconSize : 0, static_cast<int>(m.text.cy));
    const int textTop = kMargin + (bodyHeight - m.text.cy) / 2;
    const int count = static_cast<int>(shape.buttons.size());
    const int rowWidth = count * m.buttonWidth + (count - 1) * kButtonGap;
    // The widest of text, button row and minimum wins. Three buttons of 84 make a row of 272 and
    // need 296; a lone OK under a short text gets 160.
    const SIZE client{std::max({textLeft + static_cast<int>(m.text.cx) + kMargin,
                                rowWidth + 2 * kMargin, kMinClientWidth}),
                      kMargin + bodyHeight + kButtonsAbove + kButtonHeight + kMargin};

    if (icon) {
        const int iconTop = kMargin + (bodyHeight - kIconSize) / 2;
        AddControl(t, m, kUnlabelled, kMessageIconClass, IconName(shape.icon),
                   RECT{kMargin, iconTop, kMargin + kIconSize, iconTop + kIconSize}, 0);
    }
    // Two pixels wider than measured: in a narrower control the text could wrap again and need
    // more lines than its height allows.
    AddControl(t, m, kUnlabelled, "STATIC", text,
               RECT{textLeft, textTop, textLeft + m.text.cx + 2, textTop + m.text.cy}, SS_LEFT);
    const int buttonsTop = kMargin + bodyHeight + kButtonsAbove;
    int x = (client.cx - rowWidth) / 2;
    for (std::size_t i = 0; i < shape.buttons.size(); ++i) {
        DWORD style = WS_TABSTOP | (i == shape.defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        // Only the first button opens a group, so the arrow keys move among all the buttons.
        if (i == 0) style |= WS_GROUP;
        AddControl(t, m, shape.buttons[i].id, "CclBtn", shape.buttons[i].text,
                   RECT{x, buttonsTop, x + m.buttonWidth, buttonsTop + kButtonHeight}, style);
        x += m.buttonWidth + kButtonGap;
    }
    Place(t, m, owner, client);
    return t;
}

// Null until WM_INITDIALOG has stored the pointer, so callers must check it.
const MessageBoxShape* ShapeOf(HWND dialog) {
    return reinterpret_cast<const MessageBoxShape*>(GetWindowLong(dialog, GWL_USERDATA));
}

BOOL MessageBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            SetWindowLong(dialog, GWL_USERDATA, lParam);
            const auto* shape = reinterpret_cast<const MessageBoxShape*>(lParam);
            // The shape must have at least one button, and defaultIndex must be within the list.
            if (HWND button = GetDlgItem(dialog, shape->buttons[shape->defaultIndex].id))
                SetFocus(button);
            // FALSE keeps the focus just set; TRUE would let the dialog manager move it to its own
            // choice.
            return FALSE;
        }
        case WM_COMMAND: {
            const MessageBoxShape* shape = ShapeOf(dialog);
            if (!shape) return FALSE;
            const int id = LOWORD(wParam);
            // Buttons come first, so a box with a Cancel button ends here on IDCANCEL and
            // escapeAnswer isn't consulted.
            for (const MessageButton& b : shape->buttons) {
                if (b.id == id) {
                    EndDialog(dialog, id);
                    return TRUE;
                }
            }
            // Escape and the close box: Cancel when there is one, OK for a lone OK, else nothing.
            if (id == IDCANCEL && shape->escapeAnswer) EndDialog(dialog, shape->escapeAnswer);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

}  // namespace

}  // namespace platform::controls

// The dialog keeps a bare pointer to `shape`, a local here, which holds only because the call is
// modal and returns after the dialog has ended.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
    using namespace platform;
    using namespace platform::controls;
    const std::string body = text ? text : "";
    const std::string title = caption ? caption : "";
    const MessageBoxShape shape = ShapeFor(flags);
    const resource::DialogTemplate tmpl = Build(owner, body, title, shape);
    // Written before the dialog runs, so this line precedes whatever is traced while the box is
    // open.
    trace::Line("msgbox " + trace::Quote(title) + " " + trace::Quote(body) + " " +
                ButtonsName(shape) + " " + IconName(shape.icon));
    const int answer =
        core::RunModalDialog(tmpl, owner, MessageBoxProc, reinterpret_cast<LPARAM>(&shape),
                             core::DialogOptions{core::DialogKind::MessageBox, ""});
    // Zero or a negative result means no button was chosen: the caller gets 0 and no answer is
    // traced.
    if (answer <= 0) return 0;
    if (const char* name = AnswerName(answer); *name) trace::Line(std::string("answer ") + name);
    return answer;
}
