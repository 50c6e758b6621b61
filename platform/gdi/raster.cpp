// Straight lines and boxes are integer rectangle fills (cairo gets those exact without
// antialiasing); diagonals are our own Bresenham into the pixels, or a stroke on a printer.
#include "platform/gdi/raster.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/pixels.h"

namespace platform::gdi {

namespace {

bool IsImage(const Dc& dc) {
    return dc.target && cairo_surface_get_type(dc.target.get()) == CAIRO_SURFACE_TYPE_IMAGE;
}

bool InClip(const Dc& dc, int x, int y) {
    return x >= dc.clip.left && x < dc.clip.right && y >= dc.clip.top && y < dc.clip.bottom;
}

// A wide pen covers `width` pixels across the line, centred on it.
int WideStart(int at, int width) {
    // An even width puts its extra pixel on the right or below: at 10, width 3 covers 9..11 and
    // width 4 covers 9..12.
    return at - (width - 1) / 2;
}

// Steps through the line in any direction and stamps a pen.width square at each point. The loop
// stops on reaching `to` before stamping there, which leaves out the end point. From (0, 0) to (3,
// 1) with width 1 it sets (0, 0), (1, 0) and (2, 1).
void Bresenham(Dc& dc, POINT from, POINT to, const Pen& pen) {
    cairo_surface_t* image = dc.target.get();
    // WritePixel goes around cairo, so pending drawing is flushed first and the surface marked
    // dirty once at the end.
    cairo_surface_flush(image);
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    int x = from.x;
    int y = from.y;
    while (x != to.x || y != to.y) {
        for (int i = 0; i < pen.width; ++i) {
            for (int j = 0; j < pen.width; ++j) {
                const int px = WideStart(x, pen.width) + i;
                const int py = WideStart(y, pen.width) + j;
                // Cairo's clip does not apply to direct writes. The clip is in logical
                // coordinates, so it is tested before the origin is added.
                if (InClip(dc, px, py)) {
                    WritePixel(image, px + dc.origin.x, py + dc.origin.y, pen.color);
                }
            }
        }
        // Both tests use the error from before this step, so x and y can advance together for a
        // diagonal move.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
    cairo_surface_mark_dirty(image);
}

void Stroke(Dc& dc, POINT from, POINT to, const Pen& pen) {
    cairo_t* cr = DrawingContext(dc);
    if (!cr) return;
    cairo_save(cr);
    SetSourceColor(cr, pen.color);
    cairo_set_line_width(cr, pen.width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Half a unit moves the ends to the centres of their dots.
    cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
    cairo_line_to(cr, to.x + 0.5, to.y + 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void FillBox(Dc& dc, int left, int top, int right, int bottom, COLORREF color) {
    // Tested before DrawingContext, so an empty box does not count as something drawn on a printed
    // page.
    if (right <= left || bottom <= top) return;
    cairo_t* cr = DrawingContext(dc);
    if (!cr) return;
    SetSourceColor(cr, color);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_fill(cr);
}

void DrawLine(Dc& dc, POINT from, POINT to, const Pen& pen) {
    if (pen.style == PS_NULL) return;
    if (from.y == to.y && from.x != to.x) {
        // Left to right covers from.x .. to.x-1; right to left covers to.x+1 .. from.x.
        const int left = from.x < to.x ? from.x : to.x + 1;
        const int right = from.x < to.x ? to.x : from.x + 1;
        const int top = WideStart(from.y, pen.width);
        FillBox(dc, left, top, right, top + pen.width, pen.color);
    } else if (from.x == to.x && from.y != to.y) {
        // Going up from y = 5 to y = 2 gives top 3 and bottom 6, rows 3..5: the start is in, the
        // end out.
        const int top = from.y < to.y ? from.y : to.y + 1;
        const int bottom = from.y < to.y ? to.y : from.y + 1;
        const int left = WideStart(from.x, pen.width);
        FillBox(dc, left, top, left + pen.width, bottom, pen.color);
    } else if (from.x != to.x) {
        // Materialize has to run first: a deferred DC has no target for IsImage to look at until
        // then. Equal end points match none of the branches and draw nothing.
        if (Materialize(dc, false) && IsImage(dc)) {
            Bresenham(dc, from, to, pen);
        } else {
            Stroke(dc, from, to, pen);
        }
    }
}

bool PlotPixel(Dc& dc, int x, int y, COLORREF color) {
    // The clip test comes first, so a point outside it does not make a deferred DC create its
    // surface.
    if (!InClip(dc, x, y) || !Materialize(dc, false)) return false;
    if (IsImage(dc)) {
        cairo_surface_t* image = dc.target.get();
        cairo_surface_flush(image);
        WritePixel(image, x + dc.origin.x, y + dc.origin.y, color);
        cairo_surface_mark_dirty(image);
    } else {
        // A target without pixels in memory, such as a PDF, gets a box one logical unit wide and
        // high.
        FillBox(dc, x, y, x + 1, y + 1, color);
    }
    return true;
}

}  // namespace platform::gdi
