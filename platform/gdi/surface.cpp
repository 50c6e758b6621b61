// Pixel surfaces for windows and tests: cairo RGB24 images, owned or wrapping foreign pixels.
#include <algorithm>

#include "platform/gdi/pixels.h"
#include "platform/gdi/surface_impl.h"

namespace platform::gdi {

namespace {

SurfacePtr NewImage(int width, int height) {
    SurfacePtr image(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, std::max(width, 1), std::max(height, 1)));
    ContextPtr cr(cairo_create(image.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    return image;
}

}  // namespace

Surface::Surface(int width, int height) : m_impl(std::make_unique<Impl>()) {
    m_impl->image = NewImage(width, height);
}

Surface::Surface(std::uint8_t* pixels, int width, int height, int stride)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->image.reset(
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, width, height, stride));
    m_impl->owned = false;
}

Surface::~Surface() = default;

int Surface::Width() const {
    return cairo_image_surface_get_width(m_impl->image.get());
}
int Surface::Height() const {
    return cairo_image_surface_get_height(m_impl->image.get());
}

void Surface::Resize(int width, int height) {
    if (!m_impl->owned) return;
    m_impl->image = NewImage(width, height);
}

COLORREF Surface::Pixel(int x, int y) const {
    return ReadPixel(m_impl->image.get(), x, y);
}

void Surface::Fill(COLORREF color) {
    ContextPtr cr(cairo_create(m_impl->image.get()));
    SetSourceColor(cr.get(), color);
    cairo_paint(cr.get());
}

void Surface::Blit(const Surface& source, int x, int y) {
    ContextPtr cr(cairo_create(m_impl->image.get()));
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr.get(), source.m_impl->image.get(), x, y);
    cairo_rectangle(cr.get(), x, y, source.Width(), source.Height());
    cairo_fill(cr.get());
}

bool Surface::WritePng(const std::string& path) const {
    cairo_surface_flush(m_impl->image.get());
    return cairo_surface_write_to_png(m_impl->image.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void Surface::Flush() {
    cairo_surface_flush(m_impl->image.get());
}

}  // namespace platform::gdi
