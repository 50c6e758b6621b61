// The program's icon on its windows on the screen (the desktop's _NET_WM_ICON).
#pragma once

#include <SDL.h>

namespace platform::sdl {

// Gives `window` the icon of the program's main window class; nothing when it has none.
void SetProgramIcon(SDL_Window* window);

}  // namespace platform::sdl
