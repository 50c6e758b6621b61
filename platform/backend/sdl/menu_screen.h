// The menu's part on the screen: each open popup menu its own SDL window, placed on the display
// so that it may reach outside the menu's window, and the keyboard moving between them.
#pragma once

#include <SDL.h>

#include <functional>

#include "platform/core/menu_tracker.h"

namespace platform::sdl {

// `windowOf` gives the SDL window of a top-level window, `pixelsOnScreen` where its pixels (the
// menu bar first) start on the screen; `owns` tells whether an SDL window is one of the menu's
// open popups.
core::MenuScreen MakeMenuScreen(const std::function<SDL_Window*(HWND)>& windowOf,
                                std::function<POINT(HWND)> pixelsOnScreen,
                                std::function<void(HWND)> present,
                                std::function<bool(Uint32 sdlWindowId)> owns,
                                std::function<HWND()> menuOwner);

}  // namespace platform::sdl
