// Copies our pixels into an SDL window without OpenGL: straight into the window surface when it
// has our layout (RGB888), through a converting blit otherwise.
#pragma once

#include <SDL.h>

#include <functional>

#include "platform/gdi/surface.h"

namespace platform::sdl {

// Draws into the whole of the window's pixels before ours are put in (a frame and caption).
using Surround = std::function<void(gdi::Surface& whole)>;

// Puts `pixels` with their top-left corner at `at` (our pixels) in the window, after `surround`
// drew the whole window, if given; without one, what the window has beyond them is filled with
// `background` (0xRRGGBB as GetSysColor gives it). Returns false when SDL refused.
bool Upload(SDL_Window* window, gdi::Surface& pixels, COLORREF background, POINT at = POINT{0, 0},
            const Surround& surround = {});

}  // namespace platform::sdl
