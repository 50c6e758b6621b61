// What a Surface holds: one cairo RGB24 image surface.
#pragma once

#include "platform/gdi/cairo_ptr.h"
#include "platform/gdi/surface.h"

namespace platform::gdi {

struct Surface::Impl {
    SurfacePtr image;
    bool owned = true;
};

}  // namespace platform::gdi
