// Copies our pixels into an SDL window without OpenGL: straight into the window surface when it
// has our layout (RGB888), through a converting blit otherwise.
#pragma once

#include <SDL.h>

#include "platform/gdi/surface.h"

namespace platform::sdl {

// Puts `pixels` at the window's top-left corner; what the window has beyond them is filled with
// `background` (0xRRGGBB as GetSysColor gives it). Returns false when SDL refused.
bool Upload(SDL_Window* window, gdi::Surface& pixels, COLORREF background);

}  // namespace platform::sdl
