// Static texts ("STATIC", and the library's "CclStatic" on its grey) and icon statics.
#include <string>

#include "platform/controls/classes.h"
#include "platform/controls/gdi_tools.h"
#include "platform/system/trace.h"

namespace platform::controls {

namespace {

// The type is a number in the low four bits, not a set of flags, so it is masked out and compared
// whole.
constexpr DWORD kStaticTypeMask = 0x000F;

bool IsIconStatic(HWND hwnd) {
    return (StyleOf(hwnd) & kStaticTypeMask) == SS_ICON;
}

// Paint and MeasureText both take their flags from here, so a measured text breaks its lines where
// the painted one does. A type that is neither SS_CENTER nor SS_RIGHT is laid out to the left.
UINT TextFormat(DWORD style) {
    UINT format = DT_WORDBREAK | DT_EXPANDTABS;
    switch (style & kStaticTypeMask) {
        case SS_CENTER:
            format |= DT_CENTER;
            break;
        case SS_RIGHT:
            format |= DT_RIGHT;
            break;
        default:
            format |= DT_LEFT;
            break;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    return format;
}

void Paint(HWND hwnd) {
    PaintScope paint(hwnd);
    HDC hdc = paint.get();
    if (!hdc) return;
    RECT client;
    GetClientRect(hwnd, &client);
    // The whole client area is filled on each paint, because WM_ERASEBKGND is answered without
    // drawing. Without this a shorter new text would leave parts of the old one standing.
    Fill(hdc, client, kFace);
    const std::string text = WindowTextOf(hwnd);
    if (IsIconStatic(hwnd)) {
        // The text of an icon static is the name of its icon, so it is looked up and not drawn as
        // words.
        if (HICON icon = LoadIcon(nullptr, text.c_str())) DrawIcon(hdc, 0, 0, icon);
        return;
    }
    if (text.empty()) return;
    Selection font(hdc, ControlFont(hwnd));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    DrawText(hdc, text.c_str(), -1, &client, TextFormat(StyleOf(hwnd)));
}

// The text laid out as Paint lays it out, in the control's width: the widest line (a word too
// long for the width stands out past it) and the height of all lines.
bool MeasureText(HWND hwnd, PlatformTextFit& fit) {
    const std::string text = WindowTextOf(hwnd);
    // An icon or an empty static has nothing to measure; `fit` is then left untouched.
    if (IsIconStatic(hwnd) || text.empty()) return false;
    WindowDC dc(hwnd);
    if (!dc.get()) return false;
    Selection font(dc.get(), ControlFont(hwnd));
    RECT client;
    GetClientRect(hwnd, &client);
    // DT_CALCRECT writes the needed size into the rectangle it is given and draws nothing, so it
    // works on a copy and `client` still holds the room there is.
    RECT needed = client;
    DrawText(dc.get(), text.c_str(), -1, &needed, TextFormat(StyleOf(hwnd)) | DT_CALCRECT);
    fit.neededWidth = needed.right - needed.left;
    fit.neededHeight = needed.bottom - needed.top;
    fit.roomWidth = client.right - client.left;
    fit.roomHeight = client.bottom - client.top;
    return true;
}

}  // namespace

LRESULT PlainStaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_ERASEBKGND:
            // Nonzero claims the background is erased; Paint does the filling itself, in one go
            // with the text.
            return 1;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_SETTEXT: {
            // The default procedure stores the text first; the repaint asked for afterwards then
            // reads the new one.
            const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
            InvalidateRect(hwnd, nullptr, FALSE);
            return result;
        }
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_PLATFORM_TEXTFIT:
            // The caller passes a PlatformTextFit to fill in lParam; FALSE means there was none or
            // nothing was measured.
            return lParam && MeasureText(hwnd, *reinterpret_cast<PlatformTextFit*>(lParam)) ? TRUE
                                                                                            : FALSE;
        case WM_PLATFORM_DESCRIBE:
            // The description is appended to the caller's string, so what it already holds is
            // kept.
            if (!lParam || IsIconStatic(hwnd)) return FALSE;
            *reinterpret_cast<std::string*>(lParam) += "static " + trace::Quote(WindowTextOf(hwnd));
            return TRUE;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// The library's static draws the same way on the same grey.
LRESULT LibraryStaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return PlainStaticProc(hwnd, message, wParam, lParam);
}

}  // namespace platform::controls
