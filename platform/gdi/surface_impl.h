// What a Surface holds: one cairo RGB24 image surface, drawing on pixels of its own or on
// pixels that belong to someone else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/gdi/cairo_ptr.h"
#include "platform/gdi/surface.h"

namespace platform::gdi {

// The pixels of an owned surface. The cairo image drawing on them holds a share too, so a DC
// that still has the image keeps them alive after the surface moved on to other pixels.
struct PixelBuffer {
    std::unique_ptr<std::uint32_t[]> words;
    std::size_t capacity = 0;  // in pixels (32-bit words)
};

struct Surface::Impl {
    SurfacePtr image;
    std::shared_ptr<PixelBuffer> pixels;  // owned surfaces only
    bool owned = true;
    int scale = 1;  // device pixels per pixel, across and down
};

}  // namespace platform::gdi
