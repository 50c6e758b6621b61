// vog-icon-png SCRIPT ICON SIZE OUT: draws the icon ICON of the resource script SCRIPT as a PNG
// of SIZE x SIZE pixels, for the desktop's icon theme. The icon's pixels are widened by whole
// multiples (each pixel a square block, as the picture was drawn) up to the first multiple at or
// above SIZE, then box-filtered down to SIZE, so no size is smeared or left uneven.
#include <cairo.h>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "platform/resource/resource.h"

namespace {

constexpr int kMinSize = 8;
constexpr int kMaxSize = 1024;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// The picture as a cairo image (premultiplied ARGB; a pixel is either opaque or transparent).
Surface ImageOf(const platform::resource::ImageTemplate& image) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < image.height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = image.pixels[static_cast<std::size_t>(y) * image.width +
                                                     static_cast<std::size_t>(x)];
            row[x] = (pixel >> 24) == 0 ? 0 : pixel;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// `source` drawn at `size` x `size` with `filter`.
Surface Scaled(cairo_surface_t* source, int size, cairo_filter_t filter) {
    Surface target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
    const Context cr(cairo_create(target.get()));
    const double factor = static_cast<double>(size) / cairo_image_surface_get_width(source);
    cairo_scale(cr.get(), factor, factor);
    cairo_set_source_surface(cr.get(), source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), filter);
    cairo_paint(cr.get());
    return target;
}

int Fail(const std::string& why) {
    std::cerr << "vog-icon-png: " << why << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return Fail("usage: vog-icon-png SCRIPT ICON SIZE OUT");
    const std::string_view sizeText(argv[3]);
    int size = 0;
    if (std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size).ec !=
            std::errc{} ||
        size < kMinSize || size > kMaxSize) {
        return Fail("the size " + std::string(sizeText) + " is not a size from 8 to 1024");
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) return Fail(std::string(argv[1]) + " cannot be read");
    platform::resource::ParseError error;
    const auto script = platform::resource::Parse(text, &error);
    if (!script) {
        return Fail(std::string(argv[1]) + ":" + std::to_string(error.line) + ": " + error.message);
    }
    const platform::resource::ImageTemplate* icon = nullptr;
    for (const auto& image : script->images) {
        if (image.isIcon && image.name == argv[2]) icon = &image;
    }
    if (icon == nullptr) return Fail(std::string(argv[1]) + " has no icon " + argv[2]);

    const Surface original = ImageOf(*icon);
    const int multiple = (size + icon->width - 1) / icon->width;
    Surface picture = Scaled(original.get(), multiple * icon->width, CAIRO_FILTER_NEAREST);
    if (multiple * icon->width != size) picture = Scaled(picture.get(), size, CAIRO_FILTER_GOOD);
    if (cairo_surface_write_to_png(picture.get(), argv[4]) != CAIRO_STATUS_SUCCESS) {
        return Fail(std::string(argv[4]) + " cannot be written");
    }
    return 0;
}
