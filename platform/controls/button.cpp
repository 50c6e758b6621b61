// The button classes: push buttons, radio buttons, check boxes and owner-drawn buttons, in the
// plain look ("BUTTON") and the library's ("CclBtn", "CclRadio", "CclCheck").
#include <string>
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/classes.h"
#include "platform/controls/gdi_tools.h"
#include "platform/controls/message_table.h"
#include "platform/controls/state_table.h"
#include "platform/core/windows.h"
#include "platform/system/trace.h"

namespace platform::controls {

namespace {

// One table serves all four window classes, keyed by window and made on first use.
StateTable<ButtonState>& Buttons() {
    static StateTable<ButtonState> table;
    return table;
}

ButtonKind Kind(HWND hwnd, ButtonFamily family) {
    return KindOf(family, StyleOf(hwnd));
}

// Asks the window itself instead of reading its style, because a library radio is a radio whatever
// its type bits say. OnGetDlgCode gives the answer for the buttons here.
bool IsRadioButton(HWND hwnd) {
    return (static_cast<UINT>(SendMessage(hwnd, WM_GETDLGCODE, 0, 0)) & DLGC_RADIOBUTTON) != 0;
}

// The radio buttons of `hwnd`'s group: the siblings from the nearest WS_GROUP mark at or before
// it up to the next mark.
std::vector<HWND> RadioGroup(HWND hwnd) {
    const std::vector<HWND> siblings = core::Children(GetParent(hwnd));
    std::size_t self = 0;
    while (self < siblings.size() && siblings[self] != hwnd) ++self;
    // A window not found among its parent's children forms a group alone.
    if (self == siblings.size()) return {hwnd};
    // Walks back to the mark, or to the first sibling if there is none. With A (marked), B, C
    // (marked), D, the group of B starts at A and ends before C.
    std::size_t first = self;
    while (first > 0 && !HasStyle(siblings[first], WS_GROUP)) --first;
    std::vector<HWND> group;
    for (std::size_t i = first; i < siblings.size(); ++i) {
        if (i > first && HasStyle(siblings[i], WS_GROUP)) break;
        // Other controls between the radios are left out but do not end the group.
        if (IsRadioButton(siblings[i])) group.push_back(siblings[i]);
    }
    return group;
}

// Goes through BM_SETCHECK so that each button changes its own state; OnSetCheck repaints only
// those whose check really changes.
void CheckInGroup(HWND hwnd) {
    for (HWND other : RadioGroup(hwnd)) {
        SendMessage(other, BM_SETCHECK, other == hwnd ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void Redraw(HWND hwnd, ButtonFamily family) {
    if (Kind(hwnd, family) == ButtonKind::OwnerDraw) {
        OwnerDrawNow(hwnd, ODA_SELECT);
    } else {
        // No background erase is asked for, since the paint functions fill the whole client area
        // themselves.
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

// Shows the pressed look at once (the program may keep the screen busy while it acts).
void DrawPressedNow(HWND hwnd, ButtonFamily family) {
    if (Kind(hwnd, family) == ButtonKind::OwnerDraw) {
        OwnerDrawNow(hwnd, ODA_SELECT);
        return;
    }
    // Draws straight into the window, because an invalidated area would wait for WM_PAINT, which
    // may come only after the command has run.
    WindowDC dc(hwnd);
    if (!dc.get()) return;
    ButtonLook look;
    look.family = family;
    look.pressed = true;
    const ButtonState* state = Buttons().Find(hwnd);
    look.focused = state && state->focused;
    look.enabled = IsWindowEnabled(hwnd) != 0;
    look.isDefault = (StyleOf(hwnd) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    PaintPushButton(hwnd, dc.get(), look);
}

// What the button does when clicked: check or toggle itself, then tell its parent.
void Act(HWND hwnd, ButtonFamily family) {
    const DWORD style = StyleOf(hwnd);
    const ButtonKind kind = KindOf(family, style);
    if (kind == ButtonKind::Radio && IsAuto(family, style)) CheckInGroup(hwnd);
    if (kind == ButtonKind::Check && IsAuto(family, style)) {
        const bool checked = SendMessage(hwnd, BM_GETCHECK, 0, 0) != 0;
        SendMessage(hwnd, BM_SETCHECK, checked ? BST_UNCHECKED : BST_CHECKED, 0);
    }
    Notify(hwnd, BN_CLICKED);
}

// The click made by the space key, by an arrow key in a group and by WM_PLATFORM_CLICK. Push and
// owner-drawn buttons look pressed while the command runs; radios and check boxes go straight to
// Act. False means the button is disabled and nothing was done.
bool Click(HWND hwnd, ButtonFamily family) {
    if (!IsWindowEnabled(hwnd)) return false;
    if (ButtonState* s = Buttons().Find(hwnd); s && !s->focused) SetFocus(hwnd);
    // Looked up afresh because SetFocus sends messages, and the code they run may have removed the
    // state.
    ButtonState* state = Buttons().Find(hwnd);
    const ButtonKind kind = Kind(hwnd, family);
    if (!state || (kind != ButtonKind::Push && kind != ButtonKind::OwnerDraw)) {
        Act(hwnd, family);
        return true;
    }
    state->pressed = true;
    DrawPressedNow(hwnd, family);
    Notify(hwnd, BN_CLICKED);
    // The command may have destroyed the button.
    if (ButtonState* after = Buttons().Find(hwnd); after && IsWindow(hwnd)) {
        after->pressed = false;
        Redraw(hwnd, family);
    }
    return true;
}

bool Inside(HWND hwnd, LPARAM lParam) {
    RECT r;
    GetClientRect(hwnd, &r);
    // The coordinates are signed: a point one pixel left of the button arrives as 0xFFFF and must
    // become -1, not 65535. PtInRect counts the right and bottom edges as outside.
    const POINT p{static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                  static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
    return PtInRect(&r, p) != 0;
}

// Tries the others in turn, wrapping at the ends, and clicks the first enabled one, which thereby
// takes the focus and the check. In a group of three, going back from index 0 gives (0 + 3 - 1) %
// 3 = 2. The steps stop short of coming round to the button itself.
void MoveInGroup(HWND hwnd, bool forward) {
    const std::vector<HWND> group = RadioGroup(hwnd);
    if (group.size() < 2) return;
    std::size_t self = 0;
    while (self < group.size() && group[self] != hwnd) ++self;
    for (std::size_t step = 1; step < group.size(); ++step) {
        const std::size_t k =
            forward ? (self + step) % group.size() : (self + group.size() - step) % group.size();
        if (IsWindowEnabled(group[k])) {
            SendMessage(group[k], WM_PLATFORM_CLICK, 0, 0);
            return;
        }
    }
}

// The dialog manager reads these codes to find the default button and the radios. The radio bit is
// also what IsRadioButton tests, so RadioGroup depends on it.
UINT DialogCode(ButtonKind kind, DWORD style) {
    switch (kind) {
        case ButtonKind::Radio:
            return DLGC_RADIOBUTTON | DLGC_BUTTON;
        case ButtonKind::Check:
            return DLGC_BUTTON;
        case ButtonKind::OwnerDraw:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case ButtonKind::Push:
        default:
            return DLGC_BUTTON | ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON
                                                                            : DLGC_UNDEFPUSHBUTTON);
    }
}

void Describe(HWND hwnd, ButtonKind kind, const ButtonState& state, std::string& out) {
    const std::string text = trace::Quote(WindowTextOf(hwnd));
    switch (kind) {
        case ButtonKind::Push:
            out += "button " + text;
            break;
        case ButtonKind::Radio:
            out += "radio " + text + (state.checked ? " checked" : " unchecked");
            break;
        case ButtonKind::Check:
            out += "check " + text + (state.checked ? " checked" : " unchecked");
            break;
        case ButtonKind::OwnerDraw:
            DescribeOwnerDraw(state, out);
            break;
    }
}

void Paint(HWND hwnd, ButtonFamily family, ButtonState& state) {
    PaintScope paint(hwnd);
    if (!paint.get()) return;
    const DWORD style = StyleOf(hwnd);
    const ButtonKind kind = KindOf(family, style);
    // The parent draws such a button, so none of the look below applies to it.
    if (kind == ButtonKind::OwnerDraw) {
        OwnerDrawPaint(hwnd, paint.get(), state);
        return;
    }
    ButtonLook look;
    look.family = family;
    look.pressed = state.pressed;
    look.focused = state.focused;
    look.enabled = IsWindowEnabled(hwnd) != 0;
    look.checked = state.checked;
    look.isDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    switch (kind) {
        case ButtonKind::Radio:
            PaintRadio(hwnd, paint.get(), look);
            break;
        case ButtonKind::Check:
            PaintCheck(hwnd, paint.get(), look);
            break;
        default:
            PaintPushButton(hwnd, paint.get(), look);
            break;
    }
}

// ---- One handler per message --------------------------------------------------------------------

// What a handler is given beside the message: the button's state and what it is.
struct ButtonCall {
    // Refers to the entry in the table, not a copy. It must not be used after a call that may
    // destroy the window; handlers that go on after such a call look the state up again.
    ButtonState& state;
    ButtonFamily family;
    ButtonKind kind;
    // Read when the message arrives; `kind` is derived from this same value, so the two agree.
    DWORD style;
};

bool HasCheck(ButtonKind kind) {
    return kind == ButtonKind::Radio || kind == ButtonKind::Check;
}

LRESULT OnPaint(HWND hwnd, ButtonCall& call, WPARAM, LPARAM) {
    Paint(hwnd, call.family, call.state);
    return 0;
}

LRESULT OnEraseBackground(HWND, ButtonCall&, WPARAM, LPARAM) {
    // Nonzero tells Windows the background is done. Painting covers the whole area anyway, and
    // erasing first would flicker.
    return 1;
}

LRESULT OnGetDlgCode(HWND, ButtonCall& call, WPARAM, LPARAM) {
    return DialogCode(call.kind, call.style);
}

LRESULT OnSetText(HWND hwnd, ButtonCall&, WPARAM wParam, LPARAM lParam) {
    // The default procedure stores the text, so it must run before the repaint is asked for.
    const LRESULT result = DefWindowProc(hwnd, WM_SETTEXT, wParam, lParam);
    InvalidateRect(hwnd, nullptr, FALSE);
    return result;
}

LRESULT FocusChanged(HWND hwnd, ButtonCall& call, bool focused) {
    ButtonState& state = call.state;
    state.focused = focused;
    if (!focused) {
        // Losing the focus during a press gives the press up: the later WM_LBUTTONUP finds
        // `tracking` false and no click follows.
        state.tracking = false;
        state.pressed = false;
    }
    if (call.kind == ButtonKind::OwnerDraw) {
        OwnerDrawNow(hwnd, ODA_FOCUS);
    } else {
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return 0;
}

LRESULT OnSetFocus(HWND hwnd, ButtonCall& call, WPARAM, LPARAM) {
    return FocusChanged(hwnd, call, true);
}

LRESULT OnKillFocus(HWND hwnd, ButtonCall& call, WPARAM, LPARAM) {
    return FocusChanged(hwnd, call, false);
}

LRESULT OnEnable(HWND hwnd, ButtonCall&, WPARAM, LPARAM) {
    // The enabled state is not kept here; painting asks IsWindowEnabled, so a repaint is all that
    // is needed.
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT OnGetCheck(HWND, ButtonCall& call, WPARAM, LPARAM) {
    // The condition covers both tests, so a push or owner-drawn button answers BST_UNCHECKED.
    return HasCheck(call.kind) && call.state.checked ? BST_CHECKED : BST_UNCHECKED;
}

LRESULT OnSetCheck(HWND hwnd, ButtonCall& call, WPARAM wParam, LPARAM) {
    // Any value but BST_UNCHECKED counts as checked, BST_INDETERMINATE included. The parent is not
    // told, so a program may set checks from its own BN_CLICKED code without starting another
    // click.
    const bool checked = wParam != BST_UNCHECKED;
    if (HasCheck(call.kind) && checked != call.state.checked) {
        call.state.checked = checked;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return 0;
}

LRESULT OnGetState(HWND, ButtonCall& call, WPARAM, LPARAM) {
    const ButtonState& state = call.state;
    // One bit for each flag: a checked button with the focus answers 1 | 8 = 9.
    return (state.checked ? 1 : 0) | (state.pressed ? 4 : 0) | (state.focused ? 8 : 0);
}

LRESULT OnSetState(HWND hwnd, ButtonCall& call, WPARAM wParam, LPARAM) {
    if ((wParam != 0) != call.state.pressed) {
        call.state.pressed = wParam != 0;
        Redraw(hwnd, call.family);
    }
    return 0;
}

// Only push buttons change between the default and the ordinary look.
LRESULT OnSetStyle(HWND hwnd, ButtonCall& call, WPARAM wParam, LPARAM lParam) {
    const DWORD type = static_cast<DWORD>(wParam) & BS_TYPEMASK;
    if (call.kind != ButtonKind::Push || (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON))
        return 0;
    if ((call.style & BS_TYPEMASK) == type) return 0;
    // Only the type bits are exchanged; WS_GROUP, WS_TABSTOP and the rest of the style stay. The
    // next message then sees the new type, as ButtonProc reads the style each time.
    SetWindowLong(hwnd, GWL_STYLE, static_cast<std::intptr_t>((call.style & ~BS_TYPEMASK) | type));
    if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// WM_LBUTTONDOWN and WM_LBUTTONDBLCLK: the button takes the focus and is held down.
LRESULT OnButtonDown(HWND hwnd, ButtonCall& call, WPARAM, LPARAM) {
    if (!IsWindowEnabled(hwnd)) return 0;
    if (!call.state.focused) SetFocus(hwnd);
    // Taking the focus may have run the dialog's code; the state is looked up again.
    if (ButtonState* s = Buttons().Find(hwnd)) {
        s->tracking = true;
        s->pressed = true;
        Redraw(hwnd, call.family);
    }
    return 0;
}

LRESULT OnMouseMove(HWND hwnd, ButtonCall& call, WPARAM, LPARAM lParam) {
    ButtonState& state = call.state;
    // While the mouse button is held, the pressed look follows the pointer: it goes when the
    // pointer leaves and returns when it comes back. `tracking` stays set, so a release inside
    // still clicks.
    if (state.tracking && Inside(hwnd, lParam) != state.pressed) {
        state.pressed = !state.pressed;
        Redraw(hwnd, call.family);
    }
    return 0;
}

LRESULT OnButtonUp(HWND hwnd, ButtonCall& call, WPARAM, LPARAM lParam) {
    ButtonState& state = call.state;
    // The press did not start here, or was given up when the focus went.
    if (!state.tracking) return 0;
    state.tracking = false;
    // Worked out before `pressed` is cleared on the next line, which would otherwise make it false
    // each time.
    const bool act = state.pressed && Inside(hwnd, lParam);
    state.pressed = false;
    Redraw(hwnd, call.family);
    // Redrawing an owner-drawn button runs the parent's code, which may have destroyed the window.
    if (act && IsWindow(hwnd)) Act(hwnd, call.family);
    return 0;
}

LRESULT OnKeyDown(HWND hwnd, ButtonCall& call, WPARAM wParam, LPARAM) {
    // Arrow keys move only between radios; for the other kinds they do nothing here. Space clicks
    // as soon as the key goes down.
    const bool radio = call.kind == ButtonKind::Radio;
    if (wParam == VK_SPACE) {
        Click(hwnd, call.family);
    } else if (radio && (wParam == VK_DOWN || wParam == VK_RIGHT)) {
        MoveInGroup(hwnd, true);
    } else if (radio && (wParam == VK_UP || wParam == VK_LEFT)) {
        MoveInGroup(hwnd, false);
    }
    return 0;
}

// Swallows typed characters, so they do not reach DefWindowProc; the space key has already acted
// in OnKeyDown.
LRESULT OnChar(HWND, ButtonCall&, WPARAM, LPARAM) {
    return 0;
}

LRESULT OnPlatformClick(HWND hwnd, ButtonCall& call, WPARAM, LPARAM) {
    return Click(hwnd, call.family) ? TRUE : FALSE;
}

LRESULT OnPlatformTextFit(HWND hwnd, ButtonCall& call, WPARAM, LPARAM lParam) {
    // A null `lParam` answers FALSE before anything is measured.
    return lParam && MeasureButtonText(hwnd, call.kind, call.family,
                                       *reinterpret_cast<PlatformTextFit*>(lParam))
               ? TRUE
               : FALSE;
}

LRESULT OnPlatformDescribe(HWND hwnd, ButtonCall& call, WPARAM, LPARAM lParam) {
    if (!lParam) return FALSE;
    // An owner-drawn button is described by what it last drew, so a waiting paint is carried out
    // first. That runs the program's code, hence the new lookup below.
    if (call.kind == ButtonKind::OwnerDraw) UpdateWindow(hwnd);
    if (ButtonState* s = Buttons().Find(hwnd)) {
        Describe(hwnd, call.kind, *s, *reinterpret_cast<std::string*>(lParam));
    }
    return TRUE;
}

// A message listed here no longer reaches DefWindowProc unless its handler passes it on, as
// OnSetText does. Both mouse-down messages share one handler, because the second press of a quick
// pair arrives as WM_LBUTTONDBLCLK and must count as a press too.
constexpr auto kHandlers = std::to_array<MessageHandler<ButtonCall>>({
    {WM_PAINT, OnPaint},
    {WM_ERASEBKGND, OnEraseBackground},
    {WM_GETDLGCODE, OnGetDlgCode},
    {WM_SETTEXT, OnSetText},
    {WM_SETFOCUS, OnSetFocus},
    {WM_KILLFOCUS, OnKillFocus},
    {WM_ENABLE, OnEnable},
    {BM_GETCHECK, OnGetCheck},
    {BM_SETCHECK, OnSetCheck},
    {BM_GETSTATE, OnGetState},
    {BM_SETSTATE, OnSetState},
    {BM_SETSTYLE, OnSetStyle},
    {WM_LBUTTONDOWN, OnButtonDown},
    {WM_LBUTTONDBLCLK, OnButtonDown},
    {WM_MOUSEMOVE, OnMouseMove},
    {WM_LBUTTONUP, OnButtonUp},
    {WM_KEYDOWN, OnKeyDown},
    {WM_CHAR, OnChar},
    {WM_PLATFORM_CLICK, OnPlatformClick},
    {WM_PLATFORM_TEXTFIT, OnPlatformTextFit},
    {WM_PLATFORM_DESCRIBE, OnPlatformDescribe},
});

// The shared window procedure of the four classes. State lives from WM_CREATE to WM_NCDESTROY, the
// last message a window gets, so messages sent while it is being destroyed still find it. A
// message without a handler goes to DefWindowProc before any state is fetched.
LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, ButtonFamily family) {
    switch (message) {
        case WM_CREATE:
            Buttons().Create(hwnd);
            return 0;
        case WM_NCDESTROY:
            Buttons().Erase(hwnd);
            return 0;
        default:
            break;
    }
    const auto* handler = HandlerFor(kHandlers, message);
    if (!handler) return DefWindowProc(hwnd, message, wParam, lParam);
    const DWORD style = StyleOf(hwnd);
    ButtonCall call{Buttons().Get(hwnd), family, KindOf(family, style), style};
    return handler->handle(hwnd, call, wParam, lParam);
}

}  // namespace

// The result may be null, and it is good only until the window's state is erased or the table is
// cleared.
ButtonState* FindButtonState(HWND hwnd) {
    return Buttons().Find(hwnd);
}

// The library's radio and check classes settle the kind by themselves: a LibraryRadio with type
// BS_PUSHBUTTON is still a Radio. Plain and LibraryButton windows go by their type bits, and a
// type not named below counts as Push.
ButtonKind KindOf(ButtonFamily family, DWORD style) {
    const DWORD type = style & BS_TYPEMASK;
    switch (family) {
        case ButtonFamily::LibraryRadio:
            return ButtonKind::Radio;
        case ButtonFamily::LibraryCheck:
            return ButtonKind::Check;
        default:
            break;
    }
    switch (type) {
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
            return ButtonKind::Check;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return ButtonKind::Radio;
        case BS_OWNERDRAW:
            return ButtonKind::OwnerDraw;
        default:
            return ButtonKind::Push;
    }
}

// The default differs by family: a LibraryCheck with no type bits set toggles itself, while a
// plain box does so only with BS_AUTOCHECKBOX.
bool IsAuto(ButtonFamily family, DWORD style) {
    const DWORD type = style & BS_TYPEMASK;
    switch (family) {
        // The library's boxes act by themselves unless made explicitly manual.
        case ButtonFamily::LibraryRadio:
            return type != BS_RADIOBUTTON;
        case ButtonFamily::LibraryCheck:
            return type != BS_CHECKBOX;
        default:
            return type == BS_AUTORADIOBUTTON || type == BS_AUTOCHECKBOX;
    }
}

// Windows passes a window procedure no class data of ours, so each class has its own entry point
// that adds the family.
LRESULT PlainButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ButtonProc(hwnd, message, wParam, lParam, ButtonFamily::Plain);
}
LRESULT LibraryButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ButtonProc(hwnd, message, wParam, lParam, ButtonFamily::LibraryButton);
}
LRESULT LibraryRadioProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ButtonProc(hwnd, message, wParam, lParam, ButtonFamily::LibraryRadio);
}
LRESULT LibraryCheckProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ButtonProc(hwnd, message, wParam, lParam, ButtonFamily::LibraryCheck);
}

// Drops the state of all buttons at once; pointers got earlier from FindButtonState must not be
// used afterwards.
void ResetButtons() {
    Buttons().Clear();
}

}  // namespace platform::controls
