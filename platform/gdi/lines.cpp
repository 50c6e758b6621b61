// Lines, rectangles, fills and pixels.
#include <utility>

#include "platform/gdi/pixels.h"
#include "platform/gdi/raster.h"

using namespace platform::gdi;

// Draws with the pen, brush and current position held in a DC, mostly by reducing shapes to filled
// boxes and line segments. Each call resolves its handle first and reports failure if that finds
// nothing. Right and bottom edges are exclusive, so the last column of a box is right - 1. The
// focus rectangle instead works by reading pixels and writing them back inverted.
DWORD MoveTo(HDC hdc, int x, int y) {
    Dc* dc = FindDc(hdc);
    if (!dc) return 0;
    const POINT previous = std::exchange(dc->position, POINT{x, y});
    // Each coordinate is cut to 16 bits, x in the low word: a previous position of (-1, 5) returns
    // 0x0005FFFF.
    return MAKELONG(static_cast<WORD>(previous.x), static_cast<WORD>(previous.y));
}

BOOL LineTo(HDC hdc, int x, int y) {
    Dc* dc = FindDc(hdc);
    if (!dc) return FALSE;
    DrawLine(*dc, dc->position, POINT{x, y}, SelectedPen(*dc));
    // Moved only after drawing, since the old position is the line's start; the next LineTo
    // continues from here.
    dc->position = POINT{x, y};
    return TRUE;
}

// Takes its start from the array and leaves the DC's current position untouched.
BOOL Polyline(HDC hdc, const POINT* points, int count) {
    Dc* dc = FindDc(hdc);
    if (!dc || !points || count < 2) return FALSE;
    const Pen pen = SelectedPen(*dc);
    for (int i = 1; i < count; ++i) DrawLine(*dc, points[i - 1], points[i], pen);
    return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    Dc* dc = FindDc(hdc);
    if (!dc) return FALSE;
    // Corners may come in either order; the box arithmetic below relies on left <= right and top
    // <= bottom.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    const Pen pen = SelectedPen(*dc);
    const Brush brush = SelectedBrush(*dc);
    if (pen.style == PS_NULL) {
        // Without a pen GDI fills one pixel less across and down.
        if (!brush.hollow) FillBox(*dc, left, top, right - 1, bottom - 1, brush.color);
        return TRUE;
    }
    const int w = pen.width;
    // The interior stops short of the frame by the pen width: for (0, 0, 10, 10) and width 1 it
    // covers pixels 1 to 8.
    if (!brush.hollow) FillBox(*dc, left + w, top + w, right - w, bottom - w, brush.color);
    FillBox(*dc, left, top, right, top + w, pen.color);
    FillBox(*dc, left, bottom - w, right, bottom, pen.color);
    // The sides leave out the rows that the top and bottom bands already cover.
    FillBox(*dc, left, top + w, left + w, bottom - w, pen.color);
    FillBox(*dc, right - w, top + w, right, bottom - w, pen.color);
    return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    Dc* dc = FindDc(hdc);
    if (!dc || !rect) return 0;
    const Brush b = BrushFrom(brush);
    if (!b.hollow) FillBox(*dc, rect->left, rect->top, rect->right, rect->bottom, b.color);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    Dc* dc = FindDc(hdc);
    if (!dc || !rect) return 0;
    const Brush b = BrushFrom(brush);
    const RECT& r = *rect;
    // A hollow brush or an empty rectangle draws nothing but still counts as success.
    if (b.hollow || r.right <= r.left || r.bottom <= r.top) return 1;
    FillBox(*dc, r.left, r.top, r.right, r.top + 1, b.color);
    FillBox(*dc, r.left, r.bottom - 1, r.right, r.bottom, b.color);
    FillBox(*dc, r.left, r.top + 1, r.left + 1, r.bottom - 1, b.color);
    FillBox(*dc, r.right - 1, r.top + 1, r.right, r.bottom - 1, b.color);
    return 1;
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    Dc* dc = FindDc(hdc);
    if (!dc || !PlotPixel(*dc, x, y, color & 0xFFFFFF)) return kInvalidColor;
    return color & 0xFFFFFF;
}

// Inverting is its own undo: a second call with the same rectangle restores the pixels. Those
// GetPixel can't read, such as ones outside the clip, are skipped.
BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
    if (!FindDc(hdc) || !rect || rect->right <= rect->left || rect->bottom <= rect->top)
        return FALSE;
    const auto invert = [&](int x, int y) {
        const COLORREF was = GetPixel(hdc, x, y);
        if (was != kInvalidColor) SetPixel(hdc, x, y, was ^ 0xFFFFFF);
    };
    const RECT& r = *rect;
    for (int x = r.left; x < r.right; x += 2) {
        invert(x, r.top);
        // In a rectangle one pixel high both edges are the same row, and a second inversion would
        // erase the dots.
        if (r.bottom - 1 > r.top) invert(x, r.bottom - 1);
    }
    // The sides start where the dots of the top edge leave off, so no corner is inverted twice.
    for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
        invert(r.left, y);
        if (r.right - 1 > r.left) invert(r.right - 1, y);
    }
    return TRUE;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    Dc* dc = FindDc(hdc);
    // The clip is compared in the DC's own coordinates, before the origin is added to reach the
    // surface's pixel.
    if (!dc || !Materialize(*dc, true) ||
        cairo_surface_get_type(dc->target.get()) != CAIRO_SURFACE_TYPE_IMAGE || x < dc->clip.left ||
        x >= dc->clip.right || y < dc->clip.top || y >= dc->clip.bottom) {
        return kInvalidColor;
    }
    return ReadPixel(dc->target.get(), x + dc->origin.x, y + dc->origin.y);
}
