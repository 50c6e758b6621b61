// The menu bar in use: which bar item is selected, the chain of open popup menus (each its own
// SDL window, placed on the screen so that it may reach outside the window), and the mouse and
// keyboard navigation through them. The program hears WM_INITMENU, WM_INITMENUPOPUP and
// WM_MENUSELECT as it would from the system, and WM_COMMAND for the item chosen.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/backend/sdl/menu_layout.h"
#include "platform/backend/sdl/sdl_handles.h"
#include "platform/gdi/surface.h"

namespace platform::sdl {

class MenuTracker {
  public:
    struct Hooks {
        std::function<SDL_Window*(HWND)> screenWindowOf;  // the SDL window of a top-level
        std::function<void(HWND)> present;                // uploads a top-level's pixels
    };
    explicit MenuTracker(Hooks hooks);
    ~MenuTracker();
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    bool Active() const { return m_owner != nullptr; }
    bool PopupOpen() const { return !m_levels.empty(); }
    HWND Owner() const { return m_owner; }
    bool Owns(Uint32 sdlWindowId) const;

    // Enters the bar of `owner` with entry `index` selected; `open` opens its popup and
    // `selectFirst` selects the popup's first item (as the keyboard does).
    void Enter(HWND owner, int index, bool open, bool selectFirst);
    // The bar entry of `owner` at a point of its surface, -1 for none.
    static int BarEntryAt(HWND owner, POINT surfacePoint);
    // The bar entry whose mnemonic is `ch`, -1 for none.
    static int BarMnemonic(HWND owner, unsigned char ch);
    static bool BarEntryHasPopup(HWND owner, int index);
    void Leave();

    // Mouse, in screen coordinates.
    void MouseDown(POINT screen);
    void MouseUp(POINT screen);
    void MouseMove(POINT screen);
    void Key(UINT virtualKey, unsigned char ch);
    void Exposed(Uint32 sdlWindowId);
    // Leaves the menu when its window went away, was hidden or disabled, or lost its bar.
    void CheckOwner();
    // Whether the keyboard is with the menu's window or one of its popups.
    bool HasKeyboard() const;

  private:
    struct Level {
        HMENU menu = nullptr;
        PopupLayout layout;
        int selected = -1;
        POINT origin;  // on the screen
        std::unique_ptr<gdi::Surface> pixels;
        WindowPtr window;
    };
    static constexpr int kBar = -1;
    static constexpr int kNowhere = -2;
    struct Hit {
        int level = kNowhere;  // kBar, a popup level, or kNowhere
        int index = -1;
    };

    Hit HitTest(POINT screen) const;
    POINT OwnerOrigin() const;
    void SelectBar(int index, bool open, bool selectFirst);
    void Select(std::size_t level, int index, bool openSubmenu);
    void Open(HMENU popup, int position, POINT origin, bool selectFirst);
    void CloseFrom(std::size_t level);
    void Choose(const MenuEntry& entry);
    void SendSelect(const MenuEntry& entry, HMENU menu);
    void PaintBar();
    static void PaintLevel(Level& level);

    Hooks m_hooks;
    HWND m_owner = nullptr;
    HMENU m_barMenu = nullptr;
    std::vector<MenuEntry> m_bar;
    int m_barSelected = -1;
    std::vector<std::unique_ptr<Level>> m_levels;
    bool m_pressed = false;  // a mouse button went down on the bar or a popup
};

}  // namespace platform::sdl
