// One top-level window of ours on the screen: an SDL window made when it is first shown, kept in
// line with the window manager's state (size, place, caption, shown, minimized), and fed our
// pixels on every Present. With no window manager on the display it draws its own frame and
// caption bar around them.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/backend/sdl/caption_bar.h"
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
    // owner, if it has one on the screen, and `drawDecor` whether a window made now draws its
    // own frame and caption (no window manager does). Returns true when it was shown just now.
    bool Sync(SDL_Window* owner, bool drawDecor);
    void Present();
    void Raise();
    bool IsShown() const { return m_shown; }

    // The frame and caption this window draws itself (none when a window manager draws them).
    const Decor& DrawnDecor() const { return m_decor; }
    // Whether its drawn caption shows the window active; Present draws it as GetActiveWindow
    // says.
    bool DrawnActive() const { return m_drawnActive; }

    // The SDL window was moved (to screen pixels): the window manager's rectangle follows.
    void OnMoved(int x, int y);
    // Moves the SDL window to screen pixels, and the window manager's rectangle with it.
    void MoveTo(int x, int y);
    // Something other than us sized the window (screen pixels): it goes back to our size.
    void OnSized(int width, int height);
    // Where the client area's (0, 0) would be on the screen for the window's rectangle (our
    // pixels).
    POINT ScreenOrigin() const;
    // Where the window's pixels (its menu bar, then the client area) start on the screen, as the
    // SDL window stands (our pixels).
    POINT PixelsOnScreen() const;

  private:
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Geometry Wanted() const;
    // Where the SDL window's top-left corner is for the window's rectangle (our pixels).
    POINT SdlOrigin() const;
    void Create(SDL_Window* owner, const Geometry& g, bool minimized);

    HWND m_hwnd;
    WindowPtr m_window;
    Geometry m_synced;
    std::string m_title;
    Decor m_decor;
    bool m_drawnActive = false;
    bool m_fixedSize = false;  // the window manager is asked to keep its size
    bool m_shown = false;
    bool m_minimized = false;
};

}  // namespace platform::sdl
