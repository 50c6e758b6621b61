/*
 * Reads and writes single pixels of a cairo image surface by addressing its 32-bit words directly,
 * after a bounds check, and sets a cairo source colour from a COLORREF.
 */
#include "platform/gdi/pixels.h"

#include <cstddef>
#include <cstdint>

namespace platform::gdi {

namespace {

bool Inside(cairo_surface_t* image, int x, int y) {
    return cairo_surface_get_type(image) == CAIRO_SURFACE_TYPE_IMAGE && x >= 0 && y >= 0 &&
           x < cairo_image_surface_get_width(image) && y < cairo_image_surface_get_height(image);
}

std::uint32_t* PixelAt(cairo_surface_t* image, int x, int y) {
    // Stride counts bytes, so the row is stepped in bytes and only then x in 32-bit words. Callers
    // check x and y with Inside first.
    unsigned char* row = cairo_image_surface_get_data(image) +
                         static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(image);
    return reinterpret_cast<std::uint32_t*>(row) + x;
}

}  // namespace

COLORREF ReadPixel(cairo_surface_t* image, int x, int y) {
    if (!Inside(image, x, y)) return 0;
    cairo_surface_flush(image);
    std::uint32_t value = *PixelAt(image, x, y);
    // Icons are premultiplied ARGB; screen surfaces are opaque, where the two agree.
    return RGB(static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 8),
               static_cast<BYTE>(value));
}

void WritePixel(cairo_surface_t* image, int x, int y, COLORREF color) {
    // COLORREF keeps red in its low byte, the pixel word keeps blue there: RGB(255, 0, 0) is
    // 0x000000FF and is stored as 0xFFFF0000.
    if (!Inside(image, x, y)) return;
    *PixelAt(image, x, y) = 0xFF000000u | (std::uint32_t{GetRValue(color)} << 16) |
                            (std::uint32_t{GetGValue(color)} << 8) | GetBValue(color);
}

void SetSourceColor(cairo_t* cr, COLORREF color) {
    cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0,
                         GetBValue(color) / 255.0);
}

}  // namespace platform::gdi
