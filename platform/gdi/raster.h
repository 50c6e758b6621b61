// The few primitives every line, rectangle and pixel comes down to, with GDI's pixel rules.
#pragma once

#include "platform/gdi/state.h"

namespace platform::gdi {

// Fills the pixels left..right-1 by top..bottom-1 (logical coordinates).
void FillBox(Dc& dc, int left, int top, int right, int bottom, COLORREF color);
// Draws from `from` to `to` with `pen`, leaving out the end point, as GDI does.
void DrawLine(Dc& dc, POINT from, POINT to, const Pen& pen);
// Sets one pixel; false when it lies outside the DC's clip.
bool PlotPixel(Dc& dc, int x, int y, COLORREF color);

}  // namespace platform::gdi
