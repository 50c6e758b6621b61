#include "platform/gdi/pixels.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace platform::gdi {

namespace {

// Device pixels per pixel of an image drawn at a scale (window surfaces on a scaled screen).
int ScaleOf(cairo_surface_t* image) {
    double x = 1;
    double y = 1;
    cairo_surface_get_device_scale(image, &x, &y);
    return std::max(1, static_cast<int>(x));
}

// (x, y) is in the image's own pixels; at a scale, each covers scale x scale device pixels.
bool Inside(cairo_surface_t* image, int x, int y) {
    if (cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE || x < 0 || y < 0) return false;
    const int scale = ScaleOf(image);
    return x < cairo_image_surface_get_width(image) / scale &&
           y < cairo_image_surface_get_height(image) / scale;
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
    const int scale = ScaleOf(image);
    std::uint32_t value = *PixelAt(image, x * scale, y * scale);
    // Icons are premultiplied ARGB; screen surfaces are opaque, where the two agree.
    return RGB(static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 8),
               static_cast<BYTE>(value));
}

void WritePixel(cairo_surface_t* image, int x, int y, COLORREF color) {
    if (!Inside(image, x, y)) return;
    const std::uint32_t value = 0xFF000000u | (std::uint32_t{GetRValue(color)} << 16) |
                                (std::uint32_t{GetGValue(color)} << 8) | GetBValue(color);
    const int scale = ScaleOf(image);
    for (int row = 0; row < scale; ++row) {
        std::fill_n(PixelAt(image, x * scale, y * scale + row), scale, value);
    }
}

void SetSourceColor(cairo_t* cr, COLORREF color) {
    cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0,
                         GetBValue(color) / 255.0);
}

}  // namespace platform::gdi
