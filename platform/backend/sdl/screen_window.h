// One top-level window of ours on the screen: an SDL window made when it is first shown, kept in
// line with the window manager's state (size, place, caption, shown, minimized), and fed our
// pixels on every Present.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/backend/sdl/sdl_handles.h"
#include "platform/win.h"

namespace platform::sdl {

class ScreenWindow {
  public:
    explicit ScreenWindow(HWND hwnd) : m_hwnd(hwnd) {}

    HWND Handle() const { return m_hwnd; }
    SDL_Window* Sdl() const { return m_window.get(); }
    Uint32 SdlId() const { return m_window ? SDL_GetWindowID(m_window.get()) : 0; }
    // Brings the SDL window in line with the window's state; `owner` is the SDL window of its
    // owner, if it has one on the screen. Returns true when it was shown just now.
    bool Sync(SDL_Window* owner);
    void Present();
    void Raise();
    bool IsShown() const { return m_shown; }

    // The user moved the window (to screen pixels): the window manager's rectangle follows.
    void OnMoved(int clientX, int clientY);
    // Something other than us sized the window (screen pixels): it goes back to our size.
    void OnSized(int width, int height);
    // Where the client area's (0, 0) would be on the screen for the window's rectangle (our
    // pixels).
    POINT ScreenOrigin() const;

  private:
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Geometry Wanted() const;
    void Create(SDL_Window* owner, const Geometry& g, bool minimized);

    HWND m_hwnd;
    WindowPtr m_window;
    Geometry m_synced;
    std::string m_title;
    bool m_shown = false;
    bool m_minimized = false;
};

}  // namespace platform::sdl
