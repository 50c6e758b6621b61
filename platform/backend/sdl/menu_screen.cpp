/*
 * Gives the menu code its screen operations as a bundle of callbacks over SDL. MakeMenuScreen
 * stores some of the caller's functions as they are and wraps others to place a popup and to query
 * or move the keyboard. Menu coordinates are in our pixels: OpenPopup multiplies them by the
 * screen's scale and OnScreen divides the display bounds by it, so the two must agree on that
 * scale.
 */
#include "platform/backend/sdl/menu_screen.h"

#include <algorithm>
#include <utility>

#include "platform/backend/sdl/desktop_scale.h"
#include "platform/backend/sdl/sdl_handles.h"
#include "platform/backend/sdl/upload.h"

namespace platform::sdl {

namespace {

class PopupWindow final : public core::MenuPopupWindow {
  public:
    explicit PopupWindow(WindowPtr window) : m_window(std::move(window)) {}

    void Show(gdi::Surface& pixels) override {
        Upload(m_window.get(), pixels, GetSysColor(COLOR_MENU));
    }
    void TakeKeyboard() override { SDL_SetWindowInputFocus(m_window.get()); }
    std::uint32_t Id() const override { return SDL_GetWindowID(m_window.get()); }

  private:
    WindowPtr m_window;
};

// Null when SDL cannot make the window. At scale 2 a popup of 80 by 60 at (100, 50) becomes 160 by
// 120 at (200, 100).
std::unique_ptr<core::MenuPopupWindow> OpenPopup(POINT origin, SIZE size) {
    const int scale = ScreenScale();
    WindowPtr window(SDL_CreateWindow("", origin.x * scale, origin.y * scale,
                                      static_cast<int>(size.cx) * scale,
                                      static_cast<int>(size.cy) * scale,
                                      SDL_WINDOW_POPUP_MENU | SDL_WINDOW_BORDERLESS |
                                          SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP));
    if (!window) return nullptr;
    return std::make_unique<PopupWindow>(std::move(window));
}

// Keeps a popup of `size` at `origin` on the display that holds `near`.
POINT OnScreen(POINT origin, SIZE size, SDL_Window* near) {
    SDL_Rect bounds{};
    // A failed lookup is negative and becomes display 0 below, the same as for a missing window.
    const int display = near ? SDL_GetWindowDisplayIndex(near) : 0;
    if (SDL_GetDisplayUsableBounds(std::max(display, 0), &bounds) != 0) return origin;
    const int scale = ScreenScale();  // the bounds in our pixels
    bounds = SDL_Rect{bounds.x / scale, bounds.y / scale, bounds.w / scale, bounds.h / scale};
    // With bounds from 0 to 800, a popup 200 wide at 700 moves to 600. The inner max keeps the
    // upper limit from falling below the lower one, which std::clamp forbids; a popup wider than
    // the display starts at its left edge.
    origin.x = std::clamp(origin.x, bounds.x, std::max(bounds.x, bounds.x + bounds.w - size.cx));
    origin.y = std::clamp(origin.y, bounds.y, std::max(bounds.y, bounds.y + bounds.h - size.cy));
    return origin;
}

}  // namespace

core::MenuScreen MakeMenuScreen(const std::function<SDL_Window*(HWND)>& windowOf,
                                std::function<POINT(HWND)> pixelsOnScreen,
                                std::function<void(HWND)> present,
                                std::function<bool(Uint32 sdlWindowId)> owns,
                                std::function<HWND()> menuOwner) {
    core::MenuScreen screen;
    screen.originOf = std::move(pixelsOnScreen);
    // The closures outlive this call, so each one that needs `windowOf` holds its own copy.
    screen.keepOnScreen = [windowOf](POINT origin, SIZE size, HWND owner) {
        return OnScreen(origin, size, windowOf(owner));
    };
    screen.openPopup = OpenPopup;
    screen.present = std::move(present);
    screen.hasKeyboard = [windowOf, owns = std::move(owns), menuOwner = std::move(menuOwner)] {
        SDL_Window* focus = SDL_GetKeyboardFocus();
        // SDL reports no focus window while another program has the keyboard.
        if (!focus) return false;
        const HWND owner = menuOwner();
        if (owner && focus == windowOf(owner)) return true;
        return owns(SDL_GetWindowID(focus));
    };
    screen.giveKeyboard = [windowOf](HWND owner) {
        if (SDL_Window* w = windowOf(owner)) SDL_SetWindowInputFocus(w);
    };
    return screen;
}

}  // namespace platform::sdl
