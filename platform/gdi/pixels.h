// Direct access to the pixels of cairo image surfaces, and colour conversion.
#pragma once

#include <cairo.h>

#include "platform/win.h"

namespace platform::gdi {

// RGB(r, g, b) of one pixel; 0 outside the image or for a surface that is not an image.
COLORREF ReadPixel(cairo_surface_t* image, int x, int y);
// Writes one opaque pixel; the caller flushed the surface before and marks it dirty after.
void WritePixel(cairo_surface_t* image, int x, int y, COLORREF color);
void SetSourceColor(cairo_t* cr, COLORREF color);

}  // namespace platform::gdi
