// The library's shades: a recessed or raised group frame, or a dipped or bumped dividing line.
// A shade draws only its lines, so the controls it frames are never painted over.
#include "platform/controls/classes.h"
#include "platform/controls/gdi_tools.h"

namespace platform::controls {

namespace {

constexpr DWORD kShadeTypeMask = 0x000F;

void Line(HDC hdc, const RECT& client, bool horizontal, COLORREF first, COLORREF second) {
    if (horizontal) {
        const int y = client.top + (client.bottom - client.top - 2) / 2;
        Fill(hdc, client.left, y, client.right, y + 1, first);
        Fill(hdc, client.left, y + 1, client.right, y + 2, second);
    } else {
        const int x = client.left + (client.right - client.left - 2) / 2;
        Fill(hdc, x, client.top, x + 1, client.bottom, first);
        Fill(hdc, x + 1, client.top, x + 2, client.bottom, second);
    }
}

void Paint(HWND hwnd) {
    PaintScope paint(hwnd);
    HDC hdc = paint.get();
    if (!hdc) return;
    RECT client;
    GetClientRect(hwnd, &client);
    switch (StyleOf(hwnd) & kShadeTypeMask) {
        case BSS_GROUP:
            Sunken(hdc, client, 1);
            break;
        case BSS_RGROUP:
            Raised(hdc, client, 1);
            break;
        case BSS_HDIP:
            Line(hdc, client, true, kShadow, kLight);
            break;
        case BSS_VDIP:
            Line(hdc, client, false, kShadow, kLight);
            break;
        case BSS_HBUMP:
            Line(hdc, client, true, kLight, kShadow);
            break;
        case BSS_VBUMP:
            Line(hdc, client, false, kLight, kShadow);
            break;
        default:
            break;
    }
}

}  // namespace

LRESULT ShadeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DrawnOnlyProc(hwnd, message, wParam, lParam, Paint);
}

}  // namespace platform::controls
