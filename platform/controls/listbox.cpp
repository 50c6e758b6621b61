// List boxes ("LISTBOX"): lines with item data, one selected line, a top line with a simple
// scroll bar, the mouse and the keys, and notifications with LBS_NOTIFY. Only the lines in view
// are drawn, so long lists stay quick.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/classes.h"
#include "platform/controls/gdi_tools.h"
#include "platform/controls/list_model.h"
#include "platform/controls/message_table.h"
#include "platform/controls/state_table.h"

namespace platform::controls {

namespace {

// As thick as the 2-pixel edge SunkenField draws, so lines and scroll bar stay inside it.
constexpr int kBorder = 2;
constexpr int kTextPadding = 2;
constexpr int kWheelLines = 3;  // lines scrolled by one notch of the wheel
constexpr COLORREF kTrack = RGB(224, 224, 224);

// What one list box keeps besides its window: the lines and selection in `model`, and the view on
// them. `top` is the index of the first line drawn.
struct ListState {
    ListModel model;
    int top = 0;
    int itemHeight = 0;  // 0: not measured yet for the current font
    bool focused = false;
    bool repaintAsked = false;  // the whole box was invalidated for a line added since its paint
};

// Maps each list box window to its state. An entry is made at WM_CREATE and erased at
// WM_NCDESTROY, so a reference to it must not be used after code that may have destroyed the box.
StateTable<ListState>& Lists() {
    static StateTable<ListState> table;
    return table;
}

// Goes through a signed type of the same width, so that a -1 sent as WPARAM arrives as -1, meaning
// no line or the end of the list.
int IndexArg(WPARAM wParam) {
    return static_cast<int>(static_cast<std::intptr_t>(wParam));
}

bool HasScrollBar(HWND hwnd) {
    return HasStyle(hwnd, WS_VSCROLL);
}

// Measures the control's font once and keeps the result until OnSetFont resets it to 0. If
// measuring fails nothing is stored, so the next call tries again, and the 1 returned meanwhile
// keeps callers from dividing by zero.
int ItemHeight(HWND hwnd, ListState& state) {
    if (state.itemHeight > 0) return state.itemHeight;
    WindowDC dc(hwnd);
    TEXTMETRIC tm;
    if (dc.get()) {
        Selection font(dc.get(), ControlFont(hwnd));
        if (GetTextMetrics(dc.get(), &tm) && tm.tmHeight > 0) state.itemHeight = tm.tmHeight;
    }
    return state.itemHeight > 0 ? state.itemHeight : 1;
}

RECT Inner(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    InflateRect(&r, -kBorder, -kBorder);
    return r;
}

RECT LinesArea(HWND hwnd) {
    RECT r = Inner(hwnd);
    // The max keeps the area from turning inside out in a box narrower than its scroll bar; it
    // becomes empty instead.
    if (HasScrollBar(hwnd)) r.right = std::max(r.left, r.right - GetSystemMetrics(SM_CXVSCROLL));
    return r;
}

RECT ScrollBarArea(HWND hwnd) {
    RECT r = Inner(hwnd);
    r.left = std::max(r.left, r.right - GetSystemMetrics(SM_CXVSCROLL));
    return r;
}

// Counts whole lines: an area 100 high with lines of 16 gives 6, and the part line below is not
// counted. The minimum of 1 keeps paging and scrolling moving in a very low box.
int VisibleLines(HWND hwnd, ListState& state) {
    const RECT r = LinesArea(hwnd);
    return std::max(1, static_cast<int>(r.bottom - r.top) / ItemHeight(hwnd, state));
}

// The largest top line that still fills the box: 50 lines with 10 in view give 40. It is 0 when
// the whole list fits.
int MaxTop(HWND hwnd, ListState& state) {
    return std::max(0, state.model.Count() - VisibleLines(hwnd, state));
}

// Scroll requests from the mouse, wheel and keys end here, so callers may pass an index out of
// range. Nothing is redrawn when the clamped value is the current one.
void SetTop(HWND hwnd, ListState& state, int top) {
    top = std::clamp(top, 0, MaxTop(hwnd, state));
    if (top == state.top) return;
    state.top = top;
    InvalidateRect(hwnd, nullptr, FALSE);
}

void ShowLine(HWND hwnd, ListState& state, int index) {
    if (index < 0) return;
    const int visible = VisibleLines(hwnd, state);
    if (index < state.top) SetTop(hwnd, state, index);
    if (index >= state.top + visible) SetTop(hwnd, state, index - visible + 1);
}

void NotifyIf(HWND hwnd, WORD code) {
    if (HasStyle(hwnd, LBS_NOTIFY)) Notify(hwnd, code);
}

// Selects a line as the user does; `always` notifies even when the line was selected already,
// as a click does.
void Choose(HWND hwnd, ListState& state, int index, bool always) {
    if (!state.model.Valid(index)) return;
    const bool changed = state.model.Selected() != index;
    state.model.Select(index);
    ShowLine(hwnd, state, index);
    InvalidateRect(hwnd, nullptr, FALSE);
    // The notification comes last because it runs the parent's code, which may change the list or
    // destroy the box; `state` is not used after it.
    if (changed || always) NotifyIf(hwnd, LBN_SELCHANGE);
}

// A thumb's place in the track: [top, bottom) in client pixels, or empty with nothing to scroll.
RECT Thumb(HWND hwnd, ListState& state) {
    const RECT bar = ScrollBarArea(hwnd);
    const int arrow = std::min(static_cast<int>(bar.right - bar.left),
                               static_cast<int>(bar.bottom - bar.top) / 2);
    const int trackTop = bar.top + arrow;
    const int trackHeight = std::max(0, static_cast<int>(bar.bottom - bar.top) - 2 * arrow);
    const int maxTop = MaxTop(hwnd, state);
    // An empty rectangle means that no thumb is drawn: the list fits, or the track is shorter than
    // an arrow button. The return also keeps the divisions below away from a zero `maxTop` and an
    // empty list.
    if (maxTop == 0 || trackHeight < arrow) return RECT{};
    const int thumb =
        std::max(arrow / 2, trackHeight * VisibleLines(hwnd, state) / state.model.Count());
    const int y = trackTop + (trackHeight - thumb) * state.top / maxTop;
    return RECT{bar.left, y, bar.right, y + thumb};
}

// Draws a raised button with a triangle of four rows, 1, 3, 5 and 7 pixels wide. The rows run
// downwards from the tip for the up arrow and upwards from it for the down arrow.
void Arrow(HDC hdc, const RECT& box, bool up) {
    Fill(hdc, box, kFace);
    Raised(hdc, box, 1);
    const int cx = box.left + (box.right - box.left) / 2;
    const int cy = box.top + (box.bottom - box.top) / 2;
    for (int row = 0; row < 4; ++row) {
        const int y = up ? cy - 2 + row : cy + 1 - row;
        Fill(hdc, cx - row, y, cx + row + 1, y + 1, kBlack);
    }
}

void PaintScrollBar(HWND hwnd, HDC hdc, ListState& state) {
    const RECT bar = ScrollBarArea(hwnd);
    const int arrow = std::min(static_cast<int>(bar.right - bar.left),
                               static_cast<int>(bar.bottom - bar.top) / 2);
    Fill(hdc, bar, kTrack);
    // A black line parts the bar from the text, and so the buttons and the thumb start one pixel
    // further right.
    Fill(hdc, bar.left, bar.top, bar.left + 1, bar.bottom, kBlack);
    Arrow(hdc, RECT{bar.left + 1, bar.top, bar.right, bar.top + arrow}, true);
    Arrow(hdc, RECT{bar.left + 1, bar.bottom - arrow, bar.right, bar.bottom}, false);
    const RECT thumb = Thumb(hwnd, state);
    if (thumb.bottom > thumb.top) {
        const RECT face{thumb.left + 1, thumb.top, thumb.right, thumb.bottom};
        Fill(hdc, face, kFace);
        Raised(hdc, face, 1);
    }
}

void Paint(HWND hwnd, ListState& state) {
    // Cleared as painting starts, so the next line added asks for a repaint again.
    state.repaintAsked = false;
    PaintScope paint(hwnd);
    HDC hdc = paint.get();
    if (!hdc) return;
    RECT client;
    GetClientRect(hwnd, &client);
    SunkenField(hdc, client);
    const RECT area = LinesArea(hwnd);
    const int height = ItemHeight(hwnd, state);
    // A larger box or a smaller font lowers the largest top line, and the size and font handlers
    // do no more than invalidate, so the top is corrected here before it is used.
    state.top = std::clamp(state.top, 0, MaxTop(hwnd, state));
    Selection font(hdc, ControlFont(hwnd));
    SetBkMode(hdc, TRANSPARENT);
    const bool enabled = IsWindowEnabled(hwnd) != 0;
    // One line more than fits whole, so that the part line at the bottom is drawn too; its row is
    // cut off at the area's edge below.
    const int last = std::min(state.model.Count(), state.top + VisibleLines(hwnd, state) + 1);
    for (int i = state.top; i < last; ++i) {
        const int y = area.top + (i - state.top) * height;
        RECT row{area.left, y, area.right, std::min(y + height, static_cast<int>(area.bottom))};
        if (row.bottom <= row.top) break;
        const bool selected = i == state.model.Selected();
        if (selected) Fill(hdc, row, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(selected  ? COLOR_HIGHLIGHTTEXT
                                      : enabled ? COLOR_WINDOWTEXT
                                                : COLOR_GRAYTEXT));
        RECT text = row;
        text.left += kTextPadding;
        const std::string& line = state.model.Text(i);
        // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
        // OnPlatformTextFit must measure with the same flags for its widths to match what is
        // drawn.
        DrawText(hdc, line.c_str(), static_cast<int>(line.size()), &text,
                 DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
    }
    if (state.focused) {
        // Without a selection the focus mark goes to the top line. In an empty list `last` is 0,
        // so the test below draws no mark.
        const int index = state.model.Selected() >= 0 ? state.model.Selected() : state.top;
        if (index >= state.top && index < last) {
            const int y = area.top + (index - state.top) * height;
            FocusMark(hdc, RECT{area.left, y, area.right,
                                std::min(y + height, static_cast<int>(area.bottom))});
        }
    }
    if (HasScrollBar(hwnd)) PaintScrollBar(hwnd, hdc, state);
}

void MouseDown(HWND hwnd, ListState& state, LPARAM lParam, bool doubleClick) {
    const POINT p{static_cast<short>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                  static_cast<short>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
    if (HasScrollBar(hwnd)) {
        const RECT bar = ScrollBarArea(hwnd);
        // A click in the bar scrolls and leaves the selection alone. When the list fits, the thumb
        // is empty and a click in the track reaches the last branch, where SetTop clamps the move
        // back to 0.
        if (PtInRect(&bar, p)) {
            const int arrow = std::min(static_cast<int>(bar.right - bar.left),
                                       static_cast<int>(bar.bottom - bar.top) / 2);
            const RECT thumb = Thumb(hwnd, state);
            // Paging moves one line less than is visible, so a line of the old page stays in view.
            const int page = std::max(1, VisibleLines(hwnd, state) - 1);
            if (p.y < bar.top + arrow) {
                SetTop(hwnd, state, state.top - 1);
            } else if (p.y >= bar.bottom - arrow) {
                SetTop(hwnd, state, state.top + 1);
            } else if (p.y < thumb.top) {
                SetTop(hwnd, state, state.top - page);
            } else if (p.y >= thumb.bottom) {
                SetTop(hwnd, state, state.top + page);
            }
            return;
        }
    }
    const RECT area = LinesArea(hwnd);
    if (!PtInRect(&area, p)) return;
    const int index = state.top + (p.y - area.top) / ItemHeight(hwnd, state);
    // A click in the blank space below the last line gives an index past the end and changes
    // nothing.
    if (!state.model.Valid(index)) return;
    Choose(hwnd, state, index, true);
    // Choose has already notified the parent, which may have destroyed the box; the table is asked
    // again before the second notification is sent.
    if (doubleClick && Lists().Find(hwnd)) NotifyIf(hwnd, LBN_DBLCLK);
}

void Key(HWND hwnd, ListState& state, WPARAM key) {
    const int count = state.model.Count();
    if (count == 0) return;
    const int current = state.model.Selected();
    const int page = std::max(1, VisibleLines(hwnd, state) - 1);
    int next = current;
    switch (key) {
        case VK_UP:
            next = current < 0 ? 0 : current - 1;
            break;
        case VK_DOWN:
            next = current + 1;
            break;
        case VK_PRIOR:
            next = current < 0 ? 0 : current - page;
            break;
        case VK_NEXT:
            next = current < 0 ? page : current + page;
            break;
        case VK_HOME:
            next = 0;
            break;
        case VK_END:
            next = count - 1;
            break;
        default:
            return;
    }
    Choose(hwnd, state, std::clamp(next, 0, count - 1), false);
}

// A list filled line by line asks for its repaint once, not once a line.
LRESULT AddResult(HWND hwnd, ListState& state, int result) {
    if (result == ListModel::kNoRoom) {
        NotifyIf(hwnd, LBN_ERRSPACE);
        return LB_ERRSPACE;
    }
    if (result < 0) return LB_ERR;
    // Further lines skip the call until Paint clears the flag, since the whole box is already
    // waiting to be painted.
    if (!state.repaintAsked) InvalidateRect(hwnd, nullptr, FALSE);
    state.repaintAsked = true;
    return result;
}

const char* TextArg(LPARAM lParam) {
    return lParam ? reinterpret_cast<const char*>(lParam) : "";
}

// ---- One handler per message --------------------------------------------------------------------

LRESULT OnPaint(HWND hwnd, ListState& state, WPARAM, LPARAM) {
    Paint(hwnd, state);
    return 0;
}

// SunkenField and the bar cover the box in Paint, so the background counts as erased already.
LRESULT OnEraseBackground(HWND, ListState&, WPARAM, LPARAM) {
    return 1;
}

LRESULT OnGetDlgCode(HWND, ListState&, WPARAM, LPARAM) {
    // Asks for characters besides the arrows; otherwise the dialog would take typed letters as
    // shortcuts and OnChar would not get them.
    return DLGC_WANTARROWS | DLGC_WANTCHARS;
}

LRESULT OnSetFont(HWND hwnd, ListState& state, WPARAM wParam, LPARAM lParam) {
    // The default procedure is called first to handle the font itself; the line height measured
    // with the old font is then dropped.
    DefWindowProc(hwnd, WM_SETFONT, wParam, lParam);
    state.itemHeight = 0;
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

// WM_SIZE, WM_ENABLE: the box is drawn again.
LRESULT OnLooksChanged(HWND hwnd, ListState&, WPARAM, LPARAM) {
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT OnSetFocus(HWND hwnd, ListState& state, WPARAM, LPARAM) {
    state.focused = true;
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT OnKillFocus(HWND hwnd, ListState& state, WPARAM, LPARAM) {
    state.focused = false;
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT OnButtonDown(HWND hwnd, ListState& state, LPARAM lParam, bool doubled) {
    if (!IsWindowEnabled(hwnd)) return 0;
    if (!state.focused) SetFocus(hwnd);
    // Taking the focus may have run the dialog's code; the state is looked up again.
    if (ListState* s = Lists().Find(hwnd)) MouseDown(hwnd, *s, lParam, doubled);
    return 0;
}

LRESULT OnLButtonDown(HWND hwnd, ListState& state, WPARAM, LPARAM lParam) {
    return OnButtonDown(hwnd, state, lParam, false);
}

LRESULT OnLButtonDoubleClick(HWND hwnd, ListState& state, WPARAM, LPARAM lParam) {
    return OnButtonDown(hwnd, state, lParam, true);
}

LRESULT OnKeyDown(HWND hwnd, ListState& state, WPARAM wParam, LPARAM) {
    if (IsWindowEnabled(hwnd)) Key(hwnd, state, wParam);
    return 0;
}

// Three lines a notch, as desktops scroll lists; the selection stays.
LRESULT OnMouseWheel(HWND hwnd, ListState& state, WPARAM wParam, LPARAM) {
    const auto delta = static_cast<short>(HIWORD(wParam));
    // Multiplied before dividing, so a fine wheel's delta of 40 still scrolls one line; a full
    // notch of 120 scrolls three. A positive delta moves towards the start of the list.
    if (IsWindowEnabled(hwnd)) SetTop(hwnd, state, state.top - delta * kWheelLines / WHEEL_DELTA);
    return 0;
}

// A typed character selects the next line that starts with it.
LRESULT OnChar(HWND hwnd, ListState& state, WPARAM wParam, LPARAM) {
    const auto c = static_cast<char>(wParam & 0xFF);
    // Control characters such as Enter and Backspace select nothing. The unsigned cast keeps
    // letters above 0x7F from comparing as negative and being dropped with them.
    if (!IsWindowEnabled(hwnd) || static_cast<unsigned char>(c) < 0x20) return 0;
    const ListModel& model = state.model;
    // The search starts after the selected line and wraps around, so typing the same letter again
    // steps through the lines that begin with it.
    const int found = model.FindPrefix(c, model.Selected() < 0 ? -1 : model.Selected());
    if (found >= 0) Choose(hwnd, state, found, false);
    return 0;
}

LRESULT OnAddString(HWND hwnd, ListState& state, WPARAM, LPARAM lParam) {
    return AddResult(hwnd, state, state.model.Add(TextArg(lParam), HasStyle(hwnd, LBS_SORT)));
}

LRESULT OnInsertString(HWND hwnd, ListState& state, WPARAM wParam, LPARAM lParam) {
    // The position is the caller's, even in a box with LBS_SORT; -1 appends the line.
    return AddResult(hwnd, state, state.model.Insert(IndexArg(wParam), TextArg(lParam)));
}

LRESULT OnDeleteString(HWND hwnd, ListState& state, WPARAM wParam, LPARAM) {
    const int left = state.model.Remove(IndexArg(wParam));
    if (left < 0) return LB_ERR;
    // Deleting lines can leave the top beyond the new last page: with 10 in view and 50 lines at
    // top 40, one deletion brings it to 39.
    state.top = std::clamp(state.top, 0, MaxTop(hwnd, state));
    InvalidateRect(hwnd, nullptr, FALSE);
    return left;
}

LRESULT OnResetContent(HWND hwnd, ListState& state, WPARAM, LPARAM) {
    state.model.Clear();
    state.top = 0;
    InvalidateRect(hwnd, nullptr, FALSE);
    return LB_OKAY;
}

// Selects without notifying the parent, unlike Choose. Index -1 clears the selection and also
// returns LB_ERR, so the caller cannot tell that result from a bad index, which leaves the
// selection unchanged.
LRESULT OnSetCurSel(HWND hwnd, ListState& state, WPARAM wParam, LPARAM) {
    const int index = IndexArg(wParam);
    if (!state.model.Select(index)) return LB_ERR;
    ShowLine(hwnd, state, index);
    InvalidateRect(hwnd, nullptr, FALSE);
    return index < 0 ? LB_ERR : index;
}

LRESULT OnGetCurSel(HWND, ListState& state, WPARAM, LPARAM) {
    return state.model.Selected() < 0 ? LB_ERR : state.model.Selected();
}

LRESULT OnGetText(HWND, ListState& state, WPARAM wParam, LPARAM lParam) {
    const int index = IndexArg(wParam);
    if (!state.model.Valid(index) || !lParam) return LB_ERR;
    const std::string& text = state.model.Text(index);
    // Copies the closing zero too. The message carries no buffer size, so the caller must provide
    // at least the length from LB_GETTEXTLEN plus one byte.
    std::memcpy(reinterpret_cast<char*>(lParam), text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

LRESULT OnGetTextLength(HWND, ListState& state, WPARAM wParam, LPARAM) {
    const int index = IndexArg(wParam);
    return state.model.Valid(index) ? static_cast<LRESULT>(state.model.Text(index).size()) : LB_ERR;
}

LRESULT OnGetCount(HWND, ListState& state, WPARAM, LPARAM) {
    return state.model.Count();
}

LRESULT OnGetItemRect(HWND hwnd, ListState& state, WPARAM wParam, LPARAM lParam) {
    const int index = IndexArg(wParam);
    // Index 0 is accepted even in an empty list, which lets a caller learn the line height before
    // adding anything.
    if (!lParam || index < 0 || (index > 0 && !state.model.Valid(index))) return LB_ERR;
    const RECT area = LinesArea(hwnd);
    const int height = ItemHeight(hwnd, state);
    // Relative to the top line, so a line scrolled out above gets a negative offset; the rectangle
    // is not cut to the box.
    const int y = area.top + (index - state.top) * height;
    *reinterpret_cast<RECT*>(lParam) = RECT{area.left, y, area.right, y + height};
    return LB_OKAY;
}

LRESULT OnGetTopIndex(HWND, ListState& state, WPARAM, LPARAM) {
    return state.top;
}

LRESULT OnSetTopIndex(HWND hwnd, ListState& state, WPARAM wParam, LPARAM) {
    const int index = IndexArg(wParam);
    if (!state.model.Valid(index)) return LB_ERR;
    SetTop(hwnd, state, index);
    return LB_OKAY;
}

LRESULT OnGetItemData(HWND, ListState& state, WPARAM wParam, LPARAM) {
    const int index = IndexArg(wParam);
    // An item whose data is -1 gives the same answer as a bad index.
    return state.model.Valid(index) ? state.model.Data(index) : LB_ERR;
}

LRESULT OnSetItemData(HWND, ListState& state, WPARAM wParam, LPARAM lParam) {
    const int index = IndexArg(wParam);
    if (!state.model.Valid(index)) return LB_ERR;
    state.model.SetData(index, lParam);
    return LB_OKAY;
}

// The automation's click on a line.
LRESULT OnPlatformClick(HWND hwnd, ListState& state, WPARAM wParam, LPARAM) {
    const int index = IndexArg(wParam);
    if (!IsWindowEnabled(hwnd) || !state.model.Valid(index)) return FALSE;
    // Taking the focus may run code that destroys the box, so the state is looked up again before
    // the line is chosen.
    if (!state.focused) SetFocus(hwnd);
    if (ListState* s = Lists().Find(hwnd)) Choose(hwnd, *s, index, true);
    return TRUE;
}

// How wide and high the longest line is against the room the box has.
LRESULT OnPlatformTextFit(HWND hwnd, ListState& state, WPARAM, LPARAM lParam) {
    const ListModel& model = state.model;
    if (!lParam || model.Count() == 0) return FALSE;
    auto& fit = *reinterpret_cast<PlatformTextFit*>(lParam);
    WindowDC dc(hwnd);
    if (!dc.get()) return FALSE;
    Selection font(dc.get(), ControlFont(hwnd));
    for (int i = 0; i < model.Count(); ++i) {
        const std::string& line = model.Text(i);
        RECT r{0, 0, 0, 0};
        DrawText(dc.get(), line.c_str(), static_cast<int>(line.size()), &r,
                 DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS | DT_CALCRECT);
        // Starts from the width already in `fit`, so the caller has to initialise it; the result
        // is the larger of that and the widest line.
        fit.neededWidth = std::max(fit.neededWidth, static_cast<int>(r.right - r.left));
    }
    const RECT area = LinesArea(hwnd);
    fit.neededHeight = ItemHeight(hwnd, state);
    fit.roomWidth = area.right - area.left - kTextPadding;
    fit.roomHeight = area.bottom - area.top;
    return TRUE;
}

LRESULT OnPlatformLines(HWND, ListState& state, WPARAM, LPARAM lParam) {
    if (!lParam) return FALSE;
    auto& out = *reinterpret_cast<std::vector<std::string>*>(lParam);
    // Appends to the caller's vector without clearing it first.
    for (int i = 0; i < state.model.Count(); ++i) out.push_back(state.model.Text(i));
    return TRUE;
}

LRESULT OnPlatformDescribe(HWND, ListState& state, WPARAM, LPARAM lParam) {
    if (!lParam) return FALSE;
    *reinterpret_cast<std::string*>(lParam) +=
        "listbox lines=" + std::to_string(state.model.Count()) +
        " selected=" + std::to_string(state.model.Selected());
    return TRUE;
}

// Looked up from the top: a list filled line by line sends the first two for every line.
constexpr auto kHandlers = std::to_array<MessageHandler<ListState>>({
    {LB_ADDSTRING, OnAddString},
    {LB_SETITEMDATA, OnSetItemData},
    {WM_PAINT, OnPaint},
    {WM_ERASEBKGND, OnEraseBackground},
    {WM_GETDLGCODE, OnGetDlgCode},
    {WM_SETFONT, OnSetFont},
    {WM_SIZE, OnLooksChanged},
    {WM_ENABLE, OnLooksChanged},
    {WM_SETFOCUS, OnSetFocus},
    {WM_KILLFOCUS, OnKillFocus},
    {WM_LBUTTONDOWN, OnLButtonDown},
    {WM_LBUTTONDBLCLK, OnLButtonDoubleClick},
    {WM_KEYDOWN, OnKeyDown},
    {WM_MOUSEWHEEL, OnMouseWheel},
    {WM_CHAR, OnChar},
    {LB_INSERTSTRING, OnInsertString},
    {LB_DELETESTRING, OnDeleteString},
    {LB_RESETCONTENT, OnResetContent},
    {LB_SETCURSEL, OnSetCurSel},
    {LB_GETCURSEL, OnGetCurSel},
    {LB_GETTEXT, OnGetText},
    {LB_GETTEXTLEN, OnGetTextLength},
    {LB_GETCOUNT, OnGetCount},
    {LB_GETITEMRECT, OnGetItemRect},
    {LB_GETTOPINDEX, OnGetTopIndex},
    {LB_SETTOPINDEX, OnSetTopIndex},
    {LB_GETITEMDATA, OnGetItemData},
    {WM_PLATFORM_CLICK, OnPlatformClick},
    {WM_PLATFORM_TEXTFIT, OnPlatformTextFit},
    {WM_PLATFORM_LINES, OnPlatformLines},
    {WM_PLATFORM_DESCRIBE, OnPlatformDescribe},
});

}  // namespace

// Creates the state at WM_CREATE and erases it at WM_NCDESTROY, the last message a window gets, so
// handlers for messages sent during destruction still find it. Messages missing from the table go
// to the default procedure.
LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            Lists().Create(hwnd);
            return 0;
        case WM_NCDESTROY:
            Lists().Erase(hwnd);
            return 0;
        default:
            break;
    }
    if (const auto* handler = HandlerFor(kHandlers, message))
        return handler->handle(hwnd, Lists().Get(hwnd), wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void ResetListBoxes() {
    Lists().Clear();
}

}  // namespace platform::controls
