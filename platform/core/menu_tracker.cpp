/*
 * Tracks an open menu from the first key or click until it is left or a command is chosen. The
 * state is the owner window, the selected bar entry and a stack of popups, the innermost last; an
 * owner of null means no menu is tracked. Mouse points go through HitTest, keys to the innermost
 * popup or else the bar, and both lead to SelectBar, Select, Open or Choose. Messages sent to the
 * owner run the program's code, which may end the tracking, so the state is tested again after
 * them.
 */
#include "platform/core/menu_tracker.h"

#include <algorithm>

#include "platform/core/backend.h"
#include "platform/core/menu_paint.h"
#include "platform/core/windows.h"

namespace platform::core {

namespace {

constexpr WORD kMenuClosed = 0xFFFF;  // WM_MENUSELECT's flags when the menu closes
constexpr int kSubmenuOverlap = 2;    // a submenu covers this much of its parent's edge

int SurfaceWidth(HWND hwnd) {
    const gdi::Surface* s = WindowSurface(hwnd);
    return s ? s->Width() : 0;
}

// The entries of the bar of `owner` as it shows them; none without a bar.
std::vector<MenuEntry> BarOf(HWND owner) {
    const int height = MenuBarHeight(owner);
    HMENU bar = GetMenu(owner);
    if (!bar || !height) return {};
    return LayoutBar(bar, SurfaceWidth(owner), height);
}

}  // namespace

MenuTracker::MenuTracker(MenuScreen screen) : m_screen(std::move(screen)) {}
MenuTracker::~MenuTracker() = default;

bool MenuTracker::Owns(std::uint32_t windowId) const {
    return std::any_of(m_levels.begin(), m_levels.end(), [&](const auto& level) {
        // A level has no window when the screen supplies no openPopup.
        return level->window && level->window->Id() == windowId;
    });
}

int MenuTracker::BarEntryAt(HWND owner, POINT surfacePoint) {
    return EntryAt(BarOf(owner), surfacePoint);
}

void MenuTracker::MenuKey(HWND owner, UINT message, WPARAM wParam) {
    if (Active() || !GetMenu(owner)) return;
    if (message == WM_SYSKEYDOWN) {
        // F10 only selects the first bar entry; its popup stays closed until a further key or
        // click.
        Enter(owner, 0, false, false);
        return;
    }
    // An item without a popup was chosen at once by the window's default handling.
    const std::vector<MenuEntry> bar = BarOf(owner);
    const int index = FindMnemonic(bar, static_cast<unsigned char>(wParam));
    // FindMnemonic gives -1 when no entry carries the character; the menu is then not entered.
    if (index >= 0 && bar[static_cast<std::size_t>(index)].popup != nullptr)
        Enter(owner, index, true, true);
}

// Starts tracking on `owner`, or moves the selection if it is already tracked; another owner's
// menu is left first. WM_INITMENU is sent only at the start, and before the layout, so that items
// the program changes in answer are laid out as changed.
void MenuTracker::Enter(HWND owner, int index, bool open, bool selectFirst) {
    if (m_owner && m_owner != owner) Leave();
    HMENU bar = GetMenu(owner);
    const int height = MenuBarHeight(owner);
    if (!bar || !height || !IsWindowEnabled(owner)) return;
    if (!m_owner) {
        SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
        // The handler may have destroyed the window or given it another menu. m_owner is still
        // null here, so there is nothing to undo.
        if (!IsWindow(owner) || GetMenu(owner) != bar) return;
        m_owner = owner;
        m_barMenu = bar;
        m_bar = LayoutBar(bar, SurfaceWidth(owner), height);
        m_barSelected = -1;
    }
    if (m_bar.empty()) {
        Leave();
        return;
    }
    // The clamp turns an index outside the bar into its first or last entry.
    SelectBar(std::clamp(index, 0, static_cast<int>(m_bar.size()) - 1), open, selectFirst);
}

// Ends the tracking and tells the owner. The state is cleared before any message goes out, so a
// nested call from the owner's handler returns at once.
void MenuTracker::Leave() {
    if (!m_owner) return;
    const HWND owner = m_owner;
    // The popups close while m_owner is still set, because CloseFrom may hand the keyboard back to
    // it.
    CloseFrom(0);
    m_owner = nullptr;
    m_barMenu = nullptr;
    m_bar.clear();
    m_barSelected = -1;
    m_pressed = false;
    if (!IsWindow(owner)) return;
    // These flags with a null menu are how WM_MENUSELECT reports a closed menu.
    SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, kMenuClosed), 0);
    if (!IsWindow(owner)) return;
    // Redrawing the bar takes the highlight away.
    DrawMenuBar(owner);
    if (m_screen.present) m_screen.present(owner);
}

void MenuTracker::CheckOwner() {
    if (!m_owner) return;
    // A menu makes no sense once its owner is gone, hidden, disabled, minimised or inactive, or
    // has another menu than the one laid out in m_bar.
    if (!IsWindow(m_owner) || !IsWindowVisible(m_owner) || !IsWindowEnabled(m_owner) ||
        IsIconic(m_owner) || GetMenu(m_owner) != m_barMenu || ActiveWindow() != m_owner) {
        Leave();
    }
}

POINT MenuTracker::OwnerOrigin() const {
    if (!m_owner || !m_screen.originOf) return POINT{0, 0};
    return m_screen.originOf(m_owner);
}

MenuTracker::Hit MenuTracker::HitTest(POINT screen) const {
    // The innermost popup is asked first, since a submenu covers part of its parent. A point on a
    // border or separator still hits the level, with index -1, so nothing beneath is hit through
    // it.
    for (std::size_t i = m_levels.size(); i-- > 0;) {
        const Level& level = *m_levels[i];
        const RECT r{level.origin.x, level.origin.y, level.origin.x + level.layout.size.cx,
                     level.origin.y + level.layout.size.cy};
        if (!PtInRect(&r, screen)) continue;
        const POINT local{screen.x - level.origin.x, screen.y - level.origin.y};
        return Hit{static_cast<int>(i), EntryAt(level.layout.entries, local)};
    }
    if (!m_owner) return Hit{};
    const POINT origin = OwnerOrigin();
    const POINT local{screen.x - origin.x, screen.y - origin.y};
    const RECT bar{0, 0, SurfaceWidth(m_owner), MenuBarHeight(m_owner)};
    if (PtInRect(&bar, local)) return Hit{kBar, EntryAt(m_bar, local)};
    return Hit{};
}

void MenuTracker::SendSelect(const MenuEntry& entry, HMENU menu) {
    // A popup or a separator has no command: it is reported as item 0 with its flags.
    const WORD item = static_cast<WORD>(entry.id);
    // GetMenuState's flags do not tell of our own selection, so MF_HILITE is added.
    const WORD flags = static_cast<WORD>((entry.flags & 0xFFFF) | MF_HILITE);
    SendMessage(m_owner, WM_MENUSELECT, MAKEWPARAM(item, flags), reinterpret_cast<LPARAM>(menu));
}

void MenuTracker::PaintBar() {
    if (!m_owner) return;
    // The fresh bar wipes the former highlight; the new one is then painted over it, and only the
    // finished picture is presented.
    DrawMenuBar(m_owner);
    gdi::Surface* surface = WindowSurface(m_owner);
    if (surface && m_barSelected >= 0) {
        PaintBarHighlight(*surface, m_bar[static_cast<std::size_t>(m_barSelected)]);
    }
    if (m_screen.present) m_screen.present(m_owner);
}

void MenuTracker::PaintLevel(Level& level) {
    PaintPopup(*level.pixels, level.layout, level.selected);
    if (level.window) level.window->Show(*level.pixels);
}

// Selects a bar entry and, if `open` is set, opens its popup. A new entry closes the popups of the
// old one first; for the entry already selected only the opening is left to do.
void MenuTracker::SelectBar(int index, bool open, bool selectFirst) {
    if (!m_owner || index < 0 || index >= static_cast<int>(m_bar.size())) return;
    if (index != m_barSelected) {
        CloseFrom(0);
        m_barSelected = index;
        PaintBar();
        SendSelect(m_bar[static_cast<std::size_t>(index)], m_barMenu);
        // The owner's WM_MENUSELECT handler may have left the menu, which empties m_bar.
        if (!m_owner) return;
    }
    const MenuEntry& entry = m_bar[static_cast<std::size_t>(index)];
    // With a popup still open the entry is already shown, and a second one must not be stacked on
    // it.
    if (!open || !entry.popup || entry.IsGrayed() || !m_levels.empty()) return;
    const POINT origin = OwnerOrigin();
    // Bar rectangles are relative to the owner, popups sit on the screen: with the owner at (100,
    // 50) and an entry with left 40 and bottom 18, the popup goes to (140, 69).
    Open(entry.popup, entry.position,
         POINT{origin.x + entry.rect.left, origin.y + entry.rect.bottom + 1}, selectFirst);
}

void MenuTracker::Open(HMENU popup, int position, POINT origin, bool selectFirst) {
    // Sent before the layout, because programs check, gray or add items in answer to it.
    SendMessage(m_owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                MAKELPARAM(static_cast<WORD>(position), 0));
    if (!m_owner || !IsWindow(m_owner)) return;
    auto level = std::make_unique<Level>();
    level->menu = popup;
    level->layout = LayoutPopup(popup);
    const SIZE size = level->layout.size;
    // The popup's size must be known before it can be moved to fit the screen.
    level->origin = m_screen.keepOnScreen ? m_screen.keepOnScreen(origin, size, m_owner) : origin;
    // An empty menu could measure nothing; the surface is at least one pixel each way.
    level->pixels = std::make_unique<gdi::Surface>(std::max(1, static_cast<int>(size.cx)),
                                                   std::max(1, static_cast<int>(size.cy)),
                                                   RGB(255, 255, 255), CurrentBackend().Scale());
    if (m_screen.openPopup) level->window = m_screen.openPopup(level->origin, size);
    m_levels.push_back(std::move(level));
    Level& opened = *m_levels.back();
    PaintLevel(opened);
    // From -1 the search starts at entry 0 and passes over separators. If there is nothing to
    // select, Select gets -1 and sends no message.
    if (selectFirst)
        Select(m_levels.size() - 1, NextSelectable(opened.layout.entries, -1, 1), false);
}

// Opens the submenu of `entry`, an item of popup `levelIndex`, beside it; false when it has none
// or is grayed.
bool MenuTracker::OpenSubmenu(std::size_t levelIndex, const MenuEntry& entry, bool selectFirst) {
    if (!entry.popup || entry.IsGrayed()) return false;
    const Level& level = *m_levels[levelIndex];
    // The border is subtracted so that the submenu's first item lines up with `entry`: with the
    // parent at y 50 and the entry at 21, the submenu starts at 70 and its first item, one pixel
    // down, at 71.
    Open(entry.popup, entry.position,
         POINT{level.origin.x + level.layout.size.cx - kSubmenuOverlap,
               level.origin.y + entry.rect.top - kPopupBorder},
         selectFirst);
    return true;
}

// Keeps the first `level` popups and closes the rest; 0 closes them all.
void MenuTracker::CloseFrom(std::size_t level) {
    if (m_levels.size() <= level) return;
    // A popup takes the keyboard when it opens; closing it hands the keyboard back.
    const bool hadKeyboard = HasKeyboard();
    m_levels.resize(level);
    if (!hadKeyboard) return;
    if (!m_levels.empty()) {
        if (m_levels.back()->window) m_levels.back()->window->TakeKeyboard();
    } else if (m_screen.giveKeyboard) {
        m_screen.giveKeyboard(m_owner);
    }
}

bool MenuTracker::HasKeyboard() const {
    return m_screen.hasKeyboard && m_screen.hasKeyboard();
}

void MenuTracker::Select(std::size_t levelIndex, int index, bool openSubmenu) {
    if (levelIndex >= m_levels.size()) return;
    Level& level = *m_levels[levelIndex];
    const bool same = index == level.selected;
    // The item whose submenu is open stays as it is while the mouse moves over it.
    if (same && m_levels.size() > levelIndex + 1) return;
    // Popups deeper than this level belong to the item selected before.
    CloseFrom(levelIndex + 1);
    if (!same) {
        level.selected = index;
        PaintLevel(level);
    }
    // An index of -1 only clears the highlight.
    if (index < 0) return;
    const MenuEntry& entry = level.layout.entries[static_cast<std::size_t>(index)];
    if (!same) SendSelect(entry, level.menu);
    // If the program closed the menu during SendSelect, `entry` went with its popup, so m_owner is
    // tested first.
    if (m_owner && openSubmenu) OpenSubmenu(levelIndex, entry, false);
}

void MenuTracker::Choose(const MenuEntry& entry) {
    if (entry.IsGrayed() || entry.popup || entry.IsSeparator()) return;
    // The owner and command are copied first: Leave destroys the popups, and `entry` may live in
    // one of them. The command is posted, so it runs from the message loop after the menu has
    // closed.
    const HWND owner = m_owner;
    const UINT id = entry.id;
    Leave();
    if (IsWindow(owner)) PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
}

void MenuTracker::MouseDown(POINT screen) {
    const Hit hit = HitTest(screen);
    // A press outside the menu, or on the bar beside its entries, closes it.
    if (hit.level == kNowhere || (hit.level == kBar && hit.index < 0)) {
        Leave();
        return;
    }
    m_pressed = true;
    if (hit.level == kBar) {
        // A press on the bar entry whose popup is open closes the menu again.
        if (hit.index == m_barSelected && !m_levels.empty()) {
            Leave();
            return;
        }
        SelectBar(hit.index, true, false);
        return;
    }
    // A border or separator has index -1: the press changes no selection and the menu stays open.
    if (hit.index >= 0) Select(static_cast<std::size_t>(hit.level), hit.index, true);
}

void MenuTracker::MouseUp(POINT screen) {
    const bool pressed = m_pressed;
    m_pressed = false;
    const Hit hit = HitTest(screen);
    // Releasing the button outside the items leaves the menu as it is.
    if (hit.index < 0) return;
    if (hit.level == kBar) {
        const MenuEntry entry = m_bar[static_cast<std::size_t>(hit.index)];
        // A bar entry without a popup is a command; it runs only if the press was also in the menu
        // and the release is on the selected entry.
        if (pressed && hit.index == m_barSelected && !entry.popup) Choose(entry);
        return;
    }
    if (hit.level >= 0) {
        // A click on an item with a submenu opens it; on a command it chooses it.
        Select(static_cast<std::size_t>(hit.level), hit.index, true);
        // Select may have run a handler that ended the menu; m_levels would then be empty.
        if (!m_owner) return;
        const MenuEntry entry = m_levels[static_cast<std::size_t>(hit.level)]
                                    ->layout.entries[static_cast<std::size_t>(hit.index)];
        Choose(entry);
    }
}

void MenuTracker::MouseMove(POINT screen) {
    if (!m_owner) return;
    const Hit hit = HitTest(screen);
    if (hit.level == kBar) {
        // Moving over the bar changes the entry only while a popup is open or the button is held.
        // A bar selected by F10 alone ignores the mouse.
        if (hit.index >= 0 && hit.index != m_barSelected && (!m_levels.empty() || m_pressed)) {
            SelectBar(hit.index, true, false);
        }
        return;
    }
    if (hit.level >= 0 && hit.index >= 0)
        Select(static_cast<std::size_t>(hit.level), hit.index, true);
}

// The next or previous bar entry, wrapping; an open popup moves along with it.
void MenuTracker::MoveOnBar(int step) {
    const int count = static_cast<int>(m_bar.size());
    // Among 5 entries, -1 from entry 0 gives 4. The count is not zero, because Enter leaves at
    // once when the bar is empty.
    const int next = ((m_barSelected + step) % count + count) % count;
    // Read before SelectBar, which closes the popups when the entry changes.
    const bool reopen = !m_levels.empty();
    SelectBar(next, reopen, reopen);
}

void MenuTracker::Key(UINT virtualKey, unsigned char ch) {
    if (!m_owner) return;
    if (m_levels.empty()) {
        KeyOnBar(virtualKey, ch);
    } else {
        KeyInPopup(virtualKey, ch);
    }
}

// A key while the bar is selected and no popup is open.
void MenuTracker::KeyOnBar(UINT virtualKey, unsigned char ch) {
    // Null while no bar entry is selected.
    const MenuEntry* entry =
        m_barSelected >= 0 ? &m_bar[static_cast<std::size_t>(m_barSelected)] : nullptr;
    switch (virtualKey) {
        case VK_LEFT:
            MoveOnBar(-1);
            return;
        case VK_RIGHT:
            MoveOnBar(1);
            return;
        case VK_ESCAPE:
            Leave();
            return;
        case VK_UP:
        case VK_DOWN:
        case VK_RETURN:
            if (entry && entry->popup) {
                // The entry is already selected, so this only opens its popup; a grayed one stays
                // closed.
                SelectBar(m_barSelected, true, true);
            } else if (entry && virtualKey == VK_RETURN) {
                Choose(*entry);
            }
            return;
        default:
            break;
    }
    // A `ch` of 0 means the key gives no character, and the search is skipped.
    if (const int index = ch ? FindMnemonic(m_bar, ch) : -1; index >= 0) {
        const MenuEntry found = m_bar[static_cast<std::size_t>(index)];
        if (found.popup) {
            SelectBar(index, true, true);
        } else {
            Choose(found);
        }
    }
}

// A key while a popup is open: it acts on the innermost one.
void MenuTracker::KeyInPopup(UINT virtualKey, unsigned char ch) {
    const std::size_t top = m_levels.size() - 1;
    Level& level = *m_levels[top];
    const auto& entries = level.layout.entries;
    const MenuEntry* selected =
        level.selected >= 0 ? &entries[static_cast<std::size_t>(level.selected)] : nullptr;
    switch (virtualKey) {
        // With nothing selected Up starts from 0, so that it wraps to the last entry. Starting
        // from -1 among 4 entries would land on 2 and miss entry 3.
        case VK_UP:
            Select(top, NextSelectable(entries, level.selected < 0 ? 0 : level.selected, -1),
                   false);
            return;
        case VK_DOWN:
            Select(top, NextSelectable(entries, level.selected, 1), false);
            return;
        case VK_RIGHT:
            // Right opens a submenu if the item has one that may open; otherwise the next bar
            // entry takes over, even from a nested popup.
            if (!selected || !OpenSubmenu(top, *selected, true)) MoveOnBar(1);
            return;
        case VK_LEFT:
            if (top > 0) {
                // In a submenu Left goes back only one level; the parent keeps its selection.
                CloseFrom(top);
            } else {
                MoveOnBar(-1);
            }
            return;
        case VK_RETURN:
            if (selected && !OpenSubmenu(top, *selected, true)) Choose(*selected);
            return;
        case VK_ESCAPE:
            // Escape closes one popup at a time. After the last one the bar stays selected, and a
            // further Escape goes to KeyOnBar, which leaves the menu.
            CloseFrom(top);
            return;
        default:
            break;
    }
    if (const int index = ch ? FindMnemonic(entries, ch) : -1; index >= 0) {
        // The submenu is not opened here, because Select would open it with nothing selected;
        // OpenSubmenu below selects its first item.
        Select(top, index, false);
        // The program's WM_MENUSELECT may have closed the menu.
        if (!m_owner || m_levels.size() <= top) return;
        // The level is looked up anew, since the handler may have changed the stack. The copy
        // outlives the popup that Choose closes.
        const MenuEntry found = m_levels[top]->layout.entries[static_cast<std::size_t>(index)];
        if (found.popup) {
            OpenSubmenu(top, m_levels[top]->layout.entries[static_cast<std::size_t>(index)], true);
        } else {
            Choose(found);
        }
    }
}

void MenuTracker::Exposed(std::uint32_t windowId) {
    for (auto& level : m_levels) {
        // An exposed popup is painted anew from its layout and current selection.
        if (level->window && level->window->Id() == windowId) PaintLevel(*level);
    }
}

}  // namespace platform::core
