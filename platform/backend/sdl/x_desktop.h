// What the backend asks of the X display directly, where SDL has no call for it: the resource
// database (for the desktop's scale), whether a window manager runs, and the hints that tell a
// window manager a window keeps its size.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>

namespace platform::sdl {

// A connection of our own to the X display SDL uses, for the questions SDL cannot answer. Without
// an X display (Wayland, the offscreen driver) it answers as if a window manager were there: a
// compositor decorates windows itself, and an invisible driver shows nothing to decorate.
class XDesktop {
  public:
    XDesktop();
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    // Whether a window manager runs now: a window named by the root's _NET_SUPPORTING_WM_CHECK
    // that names itself the same way (a manager that died leaves the root's property behind).
    bool WindowManagerRuns() const;
    // Where the pointer is on the screen (screen pixels) and whether its left button is held,
    // asked of the X server: SDL drops the pointer's moves over a window that moved under it.
    // None without an X display.
    struct PointerState {
        SDL_Point at{};
        bool leftHeld = false;
    };
    std::optional<PointerState> Pointer() const;
    // The X server's resource database as text (the root window's RESOURCE_MANAGER, as the
    // connection found it when opened); null without an X display or a database.
    const char* Resources() const;

    struct Display;

  private:
    std::unique_ptr<Display> m_display;
};

// Asks the window manager to keep `window` at its size (screen pixels): its minimum and maximum
// size that size, and through the Motif hints that managers read for their title bar's buttons,
// a window that may be moved and closed only, so that no maximise (or minimise) button shows.
void MarkFixedSize(SDL_Window* window, int width, int height);

}  // namespace platform::sdl
