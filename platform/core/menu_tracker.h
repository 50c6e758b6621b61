// The menu bar in use: which bar item is selected, the chain of open popup menus, and the mouse
// and keyboard navigation through them. The program hears WM_INITMENU, WM_INITMENUPOPUP and
// WM_MENUSELECT as it would from the system, and WM_COMMAND for the item chosen. Where a popup
// appears and how its pixels reach the screen is the backend's (MenuScreen); without one the
// menu is tracked all the same, each popup drawn into pixels that no window shows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/menu_layout.h"
#include "platform/gdi/surface.h"

namespace platform::core {

// A popup menu's window on the screen, made by the backend.
class MenuPopupWindow {
  public:
    MenuPopupWindow() = default;
    virtual ~MenuPopupWindow() = default;
    MenuPopupWindow(const MenuPopupWindow&) = delete;
    MenuPopupWindow& operator=(const MenuPopupWindow&) = delete;

    // Shows the popup's pixels.
    virtual void Show(gdi::Surface& pixels) = 0;
    virtual void TakeKeyboard() = 0;
    // The backend's number for the window (its input and expose events name it).
    virtual std::uint32_t Id() const = 0;
};

// What the backend does for the menu. Every hook may be left empty: the screen is then the
// owner's surface at (0, 0), popups have no window and the keyboard never moves.
struct MenuScreen {
    std::function<POINT(HWND)> originOf;  // a top-level's surface on the screen
    // A popup of `size` meant for `origin`, moved so that it stays on the screen near `owner`.
    std::function<POINT(POINT origin, SIZE size, HWND owner)> keepOnScreen;
    std::function<std::unique_ptr<MenuPopupWindow>(POINT origin, SIZE size)> openPopup;
    std::function<void(HWND)> present;       // uploads a top-level's pixels
    std::function<bool()> hasKeyboard;       // with the menu's window or one of its popups
    std::function<void(HWND)> giveKeyboard;  // back to the menu's window
};

class MenuTracker {
  public:
    explicit MenuTracker(MenuScreen screen = {});
    ~MenuTracker();
    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    bool Active() const { return m_owner != nullptr; }
    bool PopupOpen() const { return !m_levels.empty(); }
    HWND Owner() const { return m_owner; }
    // Whether the popup window numbered `windowId` is one of the open popups.
    bool Owns(std::uint32_t windowId) const;

    // Enters the bar of `owner` with entry `index` selected; `open` opens its popup and
    // `selectFirst` selects the popup's first item (as the keyboard does).
    void Enter(HWND owner, int index, bool open, bool selectFirst);
    // The bar entry of `owner` at a point of its surface, -1 for none.
    static int BarEntryAt(HWND owner, POINT surfacePoint);
    // F10 (WM_SYSKEYDOWN) or Alt and a character (WM_SYSCHAR) that reached the default handling
    // of `owner`: F10 enters the bar, a bar mnemonic opens its popup.
    void MenuKey(HWND owner, UINT message, WPARAM wParam);
    void Leave();

    // Mouse, in screen coordinates.
    void MouseDown(POINT screen);
    void MouseUp(POINT screen);
    void MouseMove(POINT screen);
    // A key press: its virtual key and the character it typed (0 for none).
    void Key(UINT virtualKey, unsigned char ch);
    // Shows the popup numbered `windowId` again.
    void Exposed(std::uint32_t windowId);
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
        std::unique_ptr<MenuPopupWindow> window;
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
    bool OpenSubmenu(std::size_t level, const MenuEntry& entry, bool selectFirst);
    void CloseFrom(std::size_t level);
    void Choose(const MenuEntry& entry);
    void SendSelect(const MenuEntry& entry, HMENU menu);
    void MoveOnBar(int step);
    void KeyOnBar(UINT virtualKey, unsigned char ch);
    void KeyInPopup(UINT virtualKey, unsigned char ch);
    void PaintBar();
    static void PaintLevel(Level& level);

    MenuScreen m_screen;
    HWND m_owner = nullptr;
    HMENU m_barMenu = nullptr;
    std::vector<MenuEntry> m_bar;
    int m_barSelected = -1;
    std::vector<std::unique_ptr<Level>> m_levels;
    bool m_pressed = false;  // a mouse button went down on the bar or a popup
};

}  // namespace platform::core
