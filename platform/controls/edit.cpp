// Single-line edit fields ("EDIT"): typing within the limit, the caret and selection keys, the
// mouse caret, and a sunken white field that keeps the caret in view.
#include <algorithm>
#include <string>

#include "platform/controls/classes.h"
#include "platform/controls/edit_model.h"
#include "platform/controls/gdi_tools.h"
#include "platform/controls/message_table.h"
#include "platform/controls/state_table.h"
#include "platform/system/codepage.h"
#include "platform/system/trace.h"

namespace platform::controls {

namespace {

constexpr int kBorder = 2;   // the sunken edge
constexpr int kPadding = 2;  // between the edge and the text
constexpr DWORD kAlignMask = ES_CENTER | ES_RIGHT;

// `scroll` and `originX` are results of painting: Paint updates them, and PositionAt reads
// `originX` to turn a click into a character. Both describe the field as last drawn, not the
// latest edit.
struct EditState {
    EditModel model;
    int scroll = 0;   // pixels of text left of the visible area
    int originX = 0;  // where the text's first character was last drawn, in client pixels
    bool focused = false;
};

// One table serves all edit fields, keyed by window. It is built on first use, so it does not
// depend on the start-up order of other globals.
StateTable<EditState>& Edits() {
    static StateTable<EditState> table;
    return table;
}

// Measures just the first `count` characters. Caret, selection and click positions all come from
// such prefix widths, so they agree with each other as long as the same font is selected.
int Width(HDC hdc, const std::string& text, std::size_t count) {
    SIZE size;
    GetTextExtentPoint(hdc, text.c_str(), static_cast<int>(count), &size);
    return size.cx;
}

// The sides lose edge and padding, top and bottom the edge alone: a 100 by 20 client gives 4 to 96
// across and 2 to 18 down.
RECT TextArea(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    InflateRect(&r, -(kBorder + kPadding), -kBorder);
    return r;
}

// Keeps the window's own text equal to the model's after an edit.
void StoreText(HWND hwnd, const EditState& state) {
    // This goes straight to the default procedure. A WM_SETTEXT sent to the window would come back
    // through EditProc, reset the scroll and send a second EN_CHANGE.
    DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(state.model.Text().c_str()));
}

// The text is stored before the notification, so a parent that reads the field while handling
// EN_CHANGE gets the new text.
void Changed(HWND hwnd, const EditState& state) {
    StoreText(hwnd, state);
    InvalidateRect(hwnd, nullptr, FALSE);
    Notify(hwnd, EN_CHANGE);
}

void Paint(HWND hwnd, EditState& state) {
    PaintScope paint(hwnd);
    HDC hdc = paint.get();
    if (!hdc) return;
    RECT client;
    GetClientRect(hwnd, &client);
    const bool enabled = IsWindowEnabled(hwnd) != 0;
    // A disabled field is grey text on the face colour, without a selection.
    const COLORREF ground = enabled ? kWhite : kFace;
    SunkenField(hdc, client);
    if (!enabled)
        Fill(hdc, client.left + kBorder, client.top + kBorder, client.right - kBorder,
             client.bottom - kBorder, ground);
    const RECT area = TextArea(hwnd);
    const int visible = std::max(0, static_cast<int>(area.right - area.left));
    Selection font(hdc, ControlFont(hwnd));
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    const EditModel& m = state.model;
    const std::string& text = m.Text();
    const int total = Width(hdc, text, text.size());
    const int caretX = Width(hdc, text, m.Caret());

    int x = area.left;
    if (total <= visible) {
        state.scroll = 0;
        const DWORD align = StyleOf(hwnd) & kAlignMask;
        if (align == ES_RIGHT) x = area.right - total;
        if (align == ES_CENTER) x = area.left + (visible - total) / 2;
    } else {
        if (caretX - state.scroll > visible) state.scroll = caretX - visible;
        if (caretX < state.scroll) state.scroll = caretX;
        state.scroll = std::clamp(state.scroll, 0, std::max(0, total - visible + 1));
        x = area.left - state.scroll;
    }
    state.originX = x;
    const int y = area.top + (area.bottom - area.top - tm.tmHeight) / 2;
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    TextOut(hdc, x, y, text.c_str(), static_cast<int>(text.size()));
    if (enabled && state.focused && m.HasSelection()) {
        const int from = x + Width(hdc, text, m.SelectionStart());
        const int to = x + Width(hdc, text, m.SelectionEnd());
        Fill(hdc, from, y, to, y + tm.tmHeight, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        const std::string selected =
            text.substr(m.SelectionStart(), m.SelectionEnd() - m.SelectionStart());
        TextOut(hdc, from, y, selected.c_str(), static_cast<int>(selected.size()));
    }
    // Text that runs past the field is covered again by its margins and its edge.
    Fill(hdc, client.left + kBorder, client.top + kBorder, area.left, client.bottom - kBorder,
         ground);
    Fill(hdc, area.right, client.top + kBorder, client.right - kBorder, client.bottom - kBorder,
         ground);
    Edge(hdc, client, 1, kShadow, kLight);
    const RECT inner{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    Edge(hdc, inner, 1, kBlack, kFace);
    if (state.focused && enabled) {
        const int cx =
            std::clamp(x + caretX, static_cast<int>(area.left), static_cast<int>(area.right));
        Fill(hdc, cx, y, cx + 1, y + tm.tmHeight, kBlack);
    }
}

// Finds the gap between characters nearest to a click. With characters 8 pixels wide, a click 19
// pixels into the text gives 2 and one at 21 gives 3. A click left of the text gives 0, and one
// past its end, or a missing device context, gives the text's length.
std::size_t PositionAt(HWND hwnd, const EditState& state, int clickX) {
    WindowDC dc(hwnd);
    if (!dc.get()) return state.model.Text().size();
    Selection font(dc.get(), ControlFont(hwnd));
    const std::string& text = state.model.Text();
    const int target = clickX - state.originX;
    std::size_t best = 0;
    int previous = 0;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        const int w = Width(dc.get(), text, i);
        if (w > target) {
            // Nearer to the character's left or right side.
            best = (target - previous) * 2 < (w - previous) ? i - 1 : i;
            return best;
        }
        previous = w;
        best = i;
    }
    return best;
}

// The parent hears EN_CHANGE just when the model really changed: a Backspace that erases nothing
// is silent, and a character the model refuses sends EN_MAXTEXT instead.
void TypeCharacter(HWND hwnd, EditState& state, unsigned char c) {
    if (c == '\b') {
        if (state.model.Backspace()) Changed(hwnd, state);
        return;
    }
    // `c` is unsigned, so accented characters from 0x80 up pass this test; as signed values they
    // would be negative and be dropped.
    if (c < 0x20 || c == 0x7F) return;  // other control characters type nothing
    char ch = static_cast<char>(c);
    if (StyleOf(hwnd) & ES_UPPERCASE) ch = UpperCase1252(ch);
    if (!state.model.Type(ch)) {
        Notify(hwnd, EN_MAXTEXT);
        return;
    }
    Changed(hwnd, state);
}

void Key(HWND hwnd, EditState& state, WPARAM key, LPARAM lParam) {
    // GetKeyState sets the top bit while a key is down, which makes the result negative. Shift is
    // passed to each caret move.
    const bool shift = GetKeyState(static_cast<int>(VK_SHIFT)) < 0;
    EditModel& m = state.model;
    switch (key) {
        case VK_LEFT:
            m.Left(shift);
            break;
        case VK_RIGHT:
            m.Right(shift);
            break;
        case VK_HOME:
            m.Home(shift);
            break;
        case VK_END:
            m.End(shift);
            break;
        // The editing keys return here because Changed already repaints. The caret keys break out
        // to the repaint at the end, as they alter no text and send no EN_CHANGE.
        case VK_DELETE:
            if (m.Delete()) Changed(hwnd, state);
            return;
        // When those bits are set, the erasing is left to the '\b' that arrives as WM_CHAR, so one
        // press does not erase two characters.
        case VK_BACK:
            // A Backspace key that types no character (bits 16-23 empty) still erases.
            if (((lParam >> 16) & 0xFF) == 0 && m.Backspace()) Changed(hwnd, state);
            return;
        default:
            return;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
}

// ---- One handler per message --------------------------------------------------------------------

LRESULT OnPaint(HWND hwnd, EditState& state, WPARAM, LPARAM) {
    Paint(hwnd, state);
    return 0;
}

LRESULT OnEraseBackground(HWND, EditState&, WPARAM, LPARAM) {
    return 1;
}

LRESULT OnGetDlgCode(HWND, EditState&, WPARAM, LPARAM) {
    return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
}

LRESULT OnSetText(HWND hwnd, EditState& state, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefWindowProc(hwnd, WM_SETTEXT, wParam, lParam);
    state.model.SetText(lParam ? reinterpret_cast<const char*>(lParam) : "");
    state.scroll = 0;
    InvalidateRect(hwnd, nullptr, FALSE);
    Notify(hwnd, EN_CHANGE);
    return result;
}

// The field takes the focus with its whole text selected.
LRESULT OnSetFocus(HWND hwnd, EditState& state, WPARAM, LPARAM) {
    state.focused = true;
    state.model.SelectAll();
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT OnKillFocus(HWND hwnd, EditState& state, WPARAM, LPARAM) {
    state.focused = false;
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT OnEnable(HWND hwnd, EditState&, WPARAM, LPARAM) {
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT OnChar(HWND hwnd, EditState& state, WPARAM wParam, LPARAM) {
    if (IsWindowEnabled(hwnd))
        TypeCharacter(hwnd, state, static_cast<unsigned char>(wParam & 0xFF));
    return 0;
}

// A character Windows-1252 cannot hold: the field's text is stored in 1252, so it is refused
// with a beep, as the user would otherwise not notice that it went missing.
LRESULT OnUniChar(HWND hwnd, EditState& state, WPARAM wParam, LPARAM) {
    if (!IsWindowEnabled(hwnd)) return 0;
    if (const auto ch = platform::codepage::FromCodePoint(static_cast<char32_t>(wParam))) {
        TypeCharacter(hwnd, state, static_cast<unsigned char>(*ch));
    } else {
        MessageBeep(0);
    }
    return 0;
}

LRESULT OnKeyDown(HWND hwnd, EditState& state, WPARAM wParam, LPARAM lParam) {
    if (IsWindowEnabled(hwnd)) Key(hwnd, state, wParam, lParam);
    return 0;
}

// WM_LBUTTONDOWN and WM_LBUTTONDBLCLK: the caret goes where the click was.
LRESULT OnButtonDown(HWND hwnd, EditState& state, WPARAM, LPARAM lParam) {
    if (!IsWindowEnabled(hwnd)) return 0;
    if (!state.focused) SetFocus(hwnd);
    // Taking the focus may have run the dialog's code; the state is looked up again.
    if (EditState* s = Edits().Find(hwnd)) {
        s->model.PutCaret(
            PositionAt(hwnd, *s, static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)))));
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    return 0;
}

LRESULT OnLimitText(HWND, EditState& state, WPARAM wParam, LPARAM) {
    state.model.SetLimit(static_cast<std::size_t>(wParam));
    return 0;
}

LRESULT OnGetSel(HWND, EditState& state, WPARAM, LPARAM) {
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(state.model.SelectionStart()),
                                         static_cast<WORD>(state.model.SelectionEnd())));
}

// lParam: the first character in the low word, the end in the high word; an end of -1 runs to
// the text's end, a start of -1 removes the selection.
LRESULT OnSetSel(HWND hwnd, EditState& state, WPARAM, LPARAM lParam) {
    const auto start = static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam)));
    const auto end = static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)));
    const std::size_t size = state.model.Text().size();
    if (start < 0) {
        state.model.PutCaret(state.model.Caret());
    } else {
        state.model.Select(static_cast<std::size_t>(start),
                           end < 0 ? size : static_cast<std::size_t>(end));
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    return TRUE;
}

LRESULT OnPlatformClick(HWND hwnd, EditState&, WPARAM, LPARAM) {
    if (!IsWindowEnabled(hwnd)) return FALSE;
    SetFocus(hwnd);
    return TRUE;
}

LRESULT OnPlatformDescribe(HWND hwnd, EditState& state, WPARAM, LPARAM lParam) {
    if (!lParam) return FALSE;
    *reinterpret_cast<std::string*>(lParam) += "edit " + trace::Quote(WindowTextOf(hwnd)) +
                                               " limit=" + std::to_string(state.model.Limit());
    return TRUE;
}

constexpr auto kHandlers = std::to_array<MessageHandler<EditState>>({
    {WM_PAINT, OnPaint},
    {WM_ERASEBKGND, OnEraseBackground},
    {WM_GETDLGCODE, OnGetDlgCode},
    {WM_SETTEXT, OnSetText},
    {WM_SETFOCUS, OnSetFocus},
    {WM_KILLFOCUS, OnKillFocus},
    {WM_ENABLE, OnEnable},
    {WM_CHAR, OnChar},
    {WM_UNICHAR, OnUniChar},
    {WM_KEYDOWN, OnKeyDown},
    {WM_LBUTTONDOWN, OnButtonDown},
    {WM_LBUTTONDBLCLK, OnButtonDown},
    {EM_LIMITTEXT, OnLimitText},
    {EM_GETSEL, OnGetSel},
    {EM_SETSEL, OnSetSel},
    {WM_PLATFORM_CLICK, OnPlatformClick},
    {WM_PLATFORM_DESCRIBE, OnPlatformDescribe},
});

}  // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            EditState& state = Edits().Create(hwnd);
            const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
            state.model.SetText(cs && cs->lpszName ? cs->lpszName : "");
            return 0;
        }
        case WM_NCDESTROY:
            Edits().Erase(hwnd);
            return 0;
        default:
            break;
    }
    if (const auto* handler = HandlerFor(kHandlers, message))
        return handler->handle(hwnd, Edits().Get(hwnd), wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void ResetEdits() {
    Edits().Clear();
}

}  // namespace platform::controls
