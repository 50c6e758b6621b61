// Default handling of window messages, system metrics and cursors.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/handles.h"
#include "platform/core/state.h"
#include "platform/core/windows.h"

using namespace platform::core;

namespace {

// Metrics of our frame, caption and menu bar, sized for the 13-pixel system font.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kBorder = 1;
constexpr int kCaption = 20;
constexpr int kMenuBar = 20;
constexpr int kIcon = 32;
constexpr int kScrollBar = 16;

// `temporary` tells the caller whether it must delete the brush: true for one created here, false
// for the window's own brush, which has to outlive the erase.
HBRUSH BackgroundBrush(const Window& w, bool* temporary) {
    *temporary = false;
    const auto value = reinterpret_cast<std::uintptr_t>(w.background);
    if (!value) return nullptr;
    // A system colour number + 1 stands in for a brush of that colour.
    if (value <= 32) {
        *temporary = true;
        // Taking 1 off gives the colour number: a stored 16 means system colour 15. The offset
        // keeps colour 0 apart from a null background.
        return CreateSolidBrush(GetSysColor(static_cast<int>(value - 1)));
    }
    return w.background;
}

// The bar item of `menu` whose mnemonic (the character after a single "&") is `ch`, in either
// case; nullptr for none.
const MenuItem* BarItemFor(HMENU menu, unsigned char ch) {
    const Menu* bar = FindMenu(menu);
    if (!bar) return nullptr;
    const int wanted = std::tolower(ch);
    for (const MenuItem& item : bar->items) {
        const std::string& t = item.text;
        // Stopping one short of the end makes t[i + 1] valid and means a trailing "&" is no
        // mnemonic; an empty text skips the loop.
        for (std::size_t i = 0; i + 1 < t.size(); ++i) {
            if (t[i] != '&') continue;
            // A doubled "&" is a literal ampersand, so both characters are passed over: "R&&D
            // &Log" yields L, not D.
            if (t[i + 1] == '&') {
                ++i;
                continue;
            }
            // Only the first single "&" of an item counts; whether or not it matches, the search
            // moves on to the next item.
            if (std::tolower(static_cast<unsigned char>(t[i + 1])) == wanted) return &item;
            break;
        }
    }
    return nullptr;
}

// Alt and the mnemonic of a bar item without a popup chooses that item at once.
void ChooseBarItemByMnemonic(HWND hwnd, unsigned char ch) {
    Window* w = Find(hwnd);
    if (!w || w->parent || !w->menu || !w->enabled) return;
    const HMENU bar = w->menu;
    const MenuItem* item = BarItemFor(bar, ch);
    // Items with a popup are left alone here, and separators and grayed items can't be chosen.
    if (!item || item->popup || (item->flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED))) return;
    // The id is copied because `item` points into the menu's own list, which a WM_INITMENU handler
    // may change.
    const UINT id = item->id;
    SendMessage(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    // WM_INITMENU may have changed the bar: choose only what is still there and enabled.
    if (!IsWindow(hwnd) || GetMenu(hwnd) != bar) return;
    const UINT state = GetMenuState(bar, id, MF_BYCOMMAND);
    // 0xFFFFFFFF is the answer for an id that is no longer in the menu. The popup test is repeated
    // since the handler may have turned the item into one.
    if (state == 0xFFFFFFFFu || (state & (MF_GRAYED | MF_DISABLED | MF_POPUP))) return;
    SendMessage(hwnd, WM_COMMAND, id, 0);
}

}  // namespace

// A handle with no window behind it answers 0 to every message. `w` is looked up once, so cases
// that send messages or destroy the window don't touch it afterwards.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(hwnd);
    if (!w) return 0;
    switch (message) {
        case WM_SETTEXT: {
            w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            // A top-level window's text is its caption, so the backend is told; a child shows its
            // text inside its own area and is repainted instead.
            if (!w->parent) {
                CurrentBackend().WindowChanged(hwnd);
            } else {
                InvalidateRect(hwnd, nullptr, TRUE);
            }
            return TRUE;
        }
        case WM_GETTEXT: {
            auto* buffer = reinterpret_cast<char*>(lParam);
            const auto size = static_cast<std::size_t>(wParam);
            if (!buffer || size == 0) return 0;
            // `size` counts the terminator, so at most size - 1 characters are copied: "Window"
            // into 5 bytes gives "Wind" and returns 4.
            const std::size_t n = std::min(size - 1, w->text.size());
            std::memcpy(buffer, w->text.data(), n);
            buffer[n] = '\0';
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->text.size());
        case WM_SETFONT:
            w->font = reinterpret_cast<HFONT>(wParam);
            if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(w->font);
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        // Nothing is drawn, but the BeginPaint and EndPaint pair marks the window as painted;
        // without it the paint request would stay pending.
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            bool temporary = false;
            HBRUSH brush = BackgroundBrush(*w, &temporary);
            // Returning 0 reports that the background was not erased.
            if (!brush) return 0;
            RECT r;
            GetClientRect(hwnd, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
            if (temporary) DeleteObject(brush);
            return 1;
        }
        case WM_SYSCOMMAND:
            // The low four bits of a system command are reserved for the system's own use, so they
            // are masked off before comparing.
            switch (wParam & 0xFFF0) {
                case SC_CLOSE:
                    // Closing goes through WM_CLOSE rather than straight to DestroyWindow, so the
                    // window's own procedure can ask the user or refuse.
                    SendMessage(hwnd, WM_CLOSE, 0, 0);
                    break;
                case SC_MINIMIZE:
                    ShowWindow(hwnd, SW_MINIMIZE);
                    break;
                case SC_RESTORE:
                    ShowWindow(hwnd, SW_RESTORE);
                    break;
                default:
                    break;
            }
            return 0;
        case WM_MOUSEWHEEL:
            // An unhandled wheel message climbs from child to parent until some window handles it
            // or a top-level window is reached.
            return w->parent ? SendMessage(w->parent, message, wParam, lParam) : 0;
        case WM_SYSCHAR:
            ChooseBarItemByMnemonic(hwnd, static_cast<unsigned char>(wParam));
            return 0;
        case WM_SYSKEYDOWN:
            if (wParam == VK_F4 && (lParam & KF_ALTDOWN)) {
                SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            return 0;
        default:
            return 0;
    }
}

int GetSystemMetrics(int index) {
    switch (index) {
        case SM_CXSCREEN:
            return kScreenWidth;
        case SM_CYSCREEN:
            return kScreenHeight;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return kBorder;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
        case SM_CXFRAME:
        case SM_CYFRAME:
            return kBorder + 1;
        case SM_CYCAPTION:
            return kCaption;
        case SM_CYMENU:
            return kMenuBar;
        case SM_CXICON:
        case SM_CYICON:
            return kIcon;
        case SM_CXVSCROLL:
            return kScrollBar;
        default:
            return 0;
    }
}

HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
    // A cursor handle is just an id here: 2 for the wait cursor, 1 for any other name. SetCursor
    // reads the same two ids back.
    if (name == IDC_WAIT) return ToHandle<HCURSOR>(2);
    return ToHandle<HCURSOR>(1);
}

HCURSOR SetCursor(HCURSOR cursor) {
    const CursorShape previous = S().cursor;
    const CursorShape next = HandleId(cursor) == 2 ? CursorShape::Wait : CursorShape::Arrow;
    // A null cursor leaves the shape as it is, and the backend hears only of real changes. The
    // previous handle is returned either way, so a caller can restore it later.
    if (cursor && next != previous) {
        S().cursor = next;
        CurrentBackend().CursorChanged(next);
    }
    return ToHandle<HCURSOR>(previous == CursorShape::Wait ? 2 : 1);
}

BOOL PlatformHasScreen() {
    // The string_view makes the comparison below one of characters, not of pointers.
    const std::string_view name = CurrentBackend().Name();
    return name != "headless" ? TRUE : FALSE;
}
