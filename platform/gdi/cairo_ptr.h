// Owning handles for the cairo and fontconfig objects the drawing layer keeps.
#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <memory>

namespace platform::gdi {

template <auto Destroy>
struct Destroyer {
    template <typename T>
    void operator()(T* object) const {
        if (object) Destroy(object);
    }
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, Destroyer<cairo_surface_destroy>>;
using ContextPtr = std::unique_ptr<cairo_t, Destroyer<cairo_destroy>>;
using FontFacePtr = std::unique_ptr<cairo_font_face_t, Destroyer<cairo_font_face_destroy>>;
using ScaledFontPtr = std::unique_ptr<cairo_scaled_font_t, Destroyer<cairo_scaled_font_destroy>>;
using FontOptionsPtr = std::unique_ptr<cairo_font_options_t, Destroyer<cairo_font_options_destroy>>;
using PatternPtr = std::unique_ptr<FcPattern, Destroyer<FcPatternDestroy>>;

// A second owner of a surface that someone else also holds.
inline SurfacePtr ShareSurface(cairo_surface_t* surface) {
    return SurfacePtr(cairo_surface_reference(surface));
}

}  // namespace platform::gdi
