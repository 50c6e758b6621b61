/*
 * Gives the controls their shared drawing and their shortcuts to window text, font, style and
 * parent notification. The bevels are built from one-pixel fills: Raised, Sunken, Frame and
 * SunkenField go through Edge, and Edge through Fill. Brushes and pens made here are held by scope
 * objects, so they are deleted when the drawing step ends.
 */
#include "platform/controls/gdi_tools.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::controls {

HFONT ControlFont(HWND hwnd) {
    auto* font = reinterpret_cast<HFONT>(SendMessage(hwnd, WM_GETFONT, 0, 0));
    return font ? font : GetStockObject(SYSTEM_FONT);
}

std::string WindowTextOf(HWND hwnd) {
    const int length = GetWindowTextLength(hwnd);
    // One character more than the length leaves room for the closing zero that GetWindowText
    // writes; the resize below drops it again.
    std::string text(static_cast<std::size_t>(std::max(0, length)) + 1, '\0');
    const int n = GetWindowText(hwnd, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(std::max(0, n)));
    return text;
}

void Notify(HWND hwnd, WORD code) {
    HWND parent = GetParent(hwnd);
    // A window without a parent has nobody to tell, so the notification is dropped.
    if (!parent) return;
    const auto id = static_cast<WORD>(GetDlgCtrlID(hwnd));
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwnd));
}

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

bool HasStyle(HWND hwnd, DWORD bits) {
    // True only when all the given bits are set, not just one of them.
    return (StyleOf(hwnd) & bits) == bits;
}

void Fill(HDC hdc, int left, int top, int right, int bottom, COLORREF color) {
    if (right <= left || bottom <= top) return;
    GdiObject brush(CreateSolidBrush(color));
    const RECT r{left, top, right, bottom};
    FillRect(hdc, &r, brush.get());
}

void Fill(HDC hdc, const RECT& r, COLORREF color) {
    Fill(hdc, r.left, r.top, r.right, r.bottom, color);
}

void Edge(HDC hdc, const RECT& r, int width, COLORREF topLeft, COLORREF bottomRight) {
    for (int i = 0; i < width; ++i) {
        const int l = r.left + i;
        const int t = r.top + i;
        const int rr = r.right - i;
        const int b = r.bottom - i;
        // Stops when the ring has become thinner than two pixels, so a small rectangle gets fewer
        // rings than asked for.
        if (rr - l < 2 || b - t < 2) return;
        // The top and left strips stop one pixel early, which leaves the top-right and bottom-left
        // corners to the bottom-right colour.
        Fill(hdc, l, t, rr - 1, t + 1, topLeft);
        Fill(hdc, l, t, l + 1, b - 1, topLeft);
        Fill(hdc, l, b - 1, rr, b, bottomRight);
        Fill(hdc, rr - 1, t, rr, b, bottomRight);
    }
}

void Raised(HDC hdc, const RECT& r, int width) {
    Edge(hdc, r, width, kLight, kShadow);
}

void Sunken(HDC hdc, const RECT& r, int width) {
    Edge(hdc, r, width, kShadow, kLight);
}

void Frame(HDC hdc, const RECT& r, COLORREF color) {
    Edge(hdc, r, 1, color, color);
}

void FocusMark(HDC hdc, const RECT& r) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    for (int x = r.left; x < r.right; x += 2) {
        SetPixel(hdc, x, r.top, kBlack);
        SetPixel(hdc, x, r.bottom - 1, kBlack);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        SetPixel(hdc, r.left, y, kBlack);
        SetPixel(hdc, r.right - 1, y, kBlack);
    }
}

void ThickPolyline(HDC hdc, const POINT* points, int count, int thickness, COLORREF color) {
    if (count < 2) return;
    GdiObject pen(CreatePen(PS_SOLID, 1, color));
    // Declared after the pen, so it is destroyed first and the pen is out of the DC before it is
    // deleted.
    Selection select(hdc, pen.get());
    std::vector<POINT> shifted(points, points + count);
    // Thickness comes from repeating the one-pixel line at each offset in a square: thickness 2
    // draws four copies, growing right and down from the given points.
    for (int dy = 0; dy < thickness; ++dy) {
        for (int dx = 0; dx < thickness; ++dx) {
            for (int i = 0; i < count; ++i)
                shifted[static_cast<std::size_t>(i)] = {points[i].x + dx, points[i].y + dy};
            Polyline(hdc, shifted.data(), count);
            // Polyline leaves out the last point; put it in.
            SetPixel(hdc, shifted.back().x, shifted.back().y, color);
        }
    }
}

void Disc(HDC hdc, int left, int top, int diameter, COLORREF color) {
    const double radius = diameter / 2.0;
    for (int row = 0; row < diameter; ++row) {
        // Measures at the middle of the row. With diameter 4, row 0 has half about 1.32 and fills
        // columns 1 and 2; row 1 has half about 1.94 and fills all four.
        const double dy = row + 0.5 - radius;
        const double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        const int from = static_cast<int>(std::lround(radius - half));
        const int to = static_cast<int>(std::lround(radius + half));
        Fill(hdc, left + from, top + row, left + to, top + row + 1, color);
    }
}

void SunkenField(HDC hdc, const RECT& r) {
    Edge(hdc, r, 1, kShadow, kLight);
    const RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    Edge(hdc, inner, 1, kBlack, kFace);
    Fill(hdc, inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1, kWhite);
}

LRESULT DrawnOnlyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, void (*paint)(HWND)) {
    switch (message) {
        case WM_PAINT:
            paint(hwnd);
            return 0;
        // Claims the background as erased, so `paint` has to cover the whole control itself.
        case WM_ERASEBKGND:
            return 1;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_PLATFORM_DESCRIBE:
            return FALSE;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace platform::controls
