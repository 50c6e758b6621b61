// Owning handles for the SDL objects the backend keeps.
#pragma once

#include <SDL.h>

#include <memory>

namespace platform::sdl {

// Lets std::unique_ptr release SDL windows, cursors and surfaces through SDL's own functions,
// which a plain delete would bypass.
struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct CursorDeleter {
    void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
};
// A surface from SDL_GetWindowSurface belongs to its window and must not be held this way.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using CursorPtr = std::unique_ptr<SDL_Cursor, CursorDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace platform::sdl
