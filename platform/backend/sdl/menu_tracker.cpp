/*
 * Runs menu mode for one owner window at a time: mouse and key input moves a selection over the
 * bar and a stack of popup levels, each drawn on its own surface. Enter starts a session,
 * SelectBar and Select move the highlight and report it, Open and CloseFrom grow and cut the
 * stack, and Choose ends the session before it posts the command. m_owner is null outside a
 * session. SendMessage runs the program's code at once, which may end the session in mid-method,
 * so m_owner is tested again after such calls.
 */
#include "platform/backend/sdl/menu_tracker.h"

#include <algorithm>

#include "platform/backend/sdl/menu_paint.h"
#include "platform/backend/sdl/upload.h"
#include "platform/core/windows.h"

namespace platform::sdl {

namespace {

constexpr WORD kMenuClosed = 0xFFFF;  // WM_MENUSELECT's flags when the menu closes
constexpr int kSubmenuOverlap = 2;    // a submenu covers this much of its parent's edge

int SurfaceWidth(HWND hwnd) {
    const gdi::Surface* s = core::WindowSurface(hwnd);
    return s ? s->Width() : 0;
}

// Keeps a popup of `size` at `origin` on the display that holds `near`.
POINT OnScreen(POINT origin, SIZE size, SDL_Window* near) {
    SDL_Rect bounds{};
    // A failed display lookup gives a negative index, which the next line turns into display 0.
    const int display = near ? SDL_GetWindowDisplayIndex(near) : 0;
    if (SDL_GetDisplayUsableBounds(std::max(display, 0), &bounds) != 0) return origin;
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // requires; a popup wider than the display then starts at its left edge. On a display from 0
    // to 1920, a popup of 160 at 1800 moves to 1760.
    origin.x = std::clamp(origin.x, bounds.x, std::max(bounds.x, bounds.x + bounds.w - size.cx));
    origin.y = std::clamp(origin.y, bounds.y, std::max(bounds.y, bounds.y + bounds.h - size.cy));
    return origin;
}

}  // namespace

MenuTracker::MenuTracker(Hooks hooks) : m_hooks(std::move(hooks)) {}
MenuTracker::~MenuTracker() = default;

bool MenuTracker::Owns(Uint32 sdlWindowId) const {
    return std::any_of(m_levels.begin(), m_levels.end(), [&](const auto& level) {
        // A level has no window if SDL could not create one, hence the test.
        return level->window && SDL_GetWindowID(level->window.get()) == sdlWindowId;
    });
}

// Lays the bar out afresh instead of using m_bar, so it also works for a window that has no menu
// session.
int MenuTracker::BarEntryAt(HWND owner, POINT surfacePoint) {
    const int height = core::MenuBarHeight(owner);
    HMENU bar = GetMenu(owner);
    if (!bar || !height) return -1;
    return EntryAt(LayoutBar(bar, SurfaceWidth(owner), height), surfacePoint);
}

int MenuTracker::BarMnemonic(HWND owner, unsigned char ch) {
    const int height = core::MenuBarHeight(owner);
    HMENU bar = GetMenu(owner);
    if (!bar || !height) return -1;
    return FindMnemonic(LayoutBar(bar, SurfaceWidth(owner), height), ch);
}

bool MenuTracker::BarEntryHasPopup(HWND owner, int index) {
    const int height = core::MenuBarHeight(owner);
    HMENU bar = GetMenu(owner);
    if (!bar || !height || index < 0) return false;
    const std::vector<MenuEntry> entries = LayoutBar(bar, SurfaceWidth(owner), height);
    // The index counts laid-out entries, without separators, and may be past the end if the menu
    // has changed.
    return index < static_cast<int>(entries.size()) &&
           entries[static_cast<std::size_t>(index)].popup != nullptr;
}

void MenuTracker::Enter(HWND owner, int index, bool open, bool selectFirst) {
    // Only one window can be in menu mode, so a session of another window ends first.
    if (m_owner && m_owner != owner) Leave();
    HMENU bar = GetMenu(owner);
    const int height = core::MenuBarHeight(owner);
    if (!bar || !height || !IsWindowEnabled(owner)) return;
    if (!m_owner) {
        SendMessage(owner, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
        // WM_INITMENU lets the program update the bar before it is laid out. The handler may also
        // destroy the window or replace its menu; m_owner is not set yet, so giving up here leaves
        // no session behind.
        if (!IsWindow(owner) || GetMenu(owner) != bar) return;
        m_owner = owner;
        m_barMenu = bar;
        m_bar = LayoutBar(bar, SurfaceWidth(owner), height);
        m_barSelected = -1;
    }
    // An empty bar would give the clamp below an upper limit of -1, under its lower limit of 0.
    if (m_bar.empty()) {
        Leave();
        return;
    }
    SelectBar(std::clamp(index, 0, static_cast<int>(m_bar.size()) - 1), open, selectFirst);
}

void MenuTracker::Leave() {
    if (!m_owner) return;
    const HWND owner = m_owner;
    // Must run while m_owner is still set, because CloseFrom may hand the keyboard back to the
    // owner's window.
    CloseFrom(0);
    m_owner = nullptr;
    m_barMenu = nullptr;
    m_bar.clear();
    m_barSelected = -1;
    m_pressed = false;
    if (!IsWindow(owner)) return;
    // Sent after the state is cleared, so that a handler calling back into the tracker finds no
    // session.
    SendMessage(owner, WM_MENUSELECT, MAKEWPARAM(0, kMenuClosed), 0);
    if (!IsWindow(owner)) return;
    // Redraws the bar without the highlight, then shows the result.
    DrawMenuBar(owner);
    m_hooks.present(owner);
}

void MenuTracker::CheckOwner() {
    if (!m_owner) return;
    // Menu mode lasts only while the owner is visible, enabled, not minimized, active and still
    // has the menu the session began with; losing one of these ends it.
    if (!IsWindow(m_owner) || !IsWindowVisible(m_owner) || !IsWindowEnabled(m_owner) ||
        IsIconic(m_owner) || GetMenu(m_owner) != m_barMenu || core::ActiveWindow() != m_owner) {
        Leave();
    }
}

POINT MenuTracker::OwnerOrigin() const {
    POINT p{0, 0};
    if (SDL_Window* w = m_owner ? m_hooks.screenWindowOf(m_owner) : nullptr) {
        SDL_GetWindowPosition(w, &p.x, &p.y);
    }
    return p;
}

MenuTracker::Hit MenuTracker::HitTest(POINT screen) const {
    // Goes from the deepest level outwards: a submenu overlaps its parent by two pixels, and in
    // that strip the submenu must win.
    for (std::size_t i = m_levels.size(); i-- > 0;) {
        const Level& level = *m_levels[i];
        const RECT r{level.origin.x, level.origin.y, level.origin.x + level.layout.size.cx,
                     level.origin.y + level.layout.size.cy};
        if (!PtInRect(&r, screen)) continue;
        const POINT local{screen.x - level.origin.x, screen.y - level.origin.y};
        // On a border or separator the index is -1 but the level is still set, so callers can tell
        // this from a point outside the menus.
        return Hit{static_cast<int>(i), EntryAt(level.layout.entries, local)};
    }
    if (!m_owner) return Hit{};
    const POINT origin = OwnerOrigin();
    const POINT local{screen.x - origin.x, screen.y - origin.y};
    const RECT bar{0, 0, SurfaceWidth(m_owner), core::MenuBarHeight(m_owner)};
    if (PtInRect(&bar, local)) return Hit{kBar, EntryAt(m_bar, local)};
    return Hit{};
}

void MenuTracker::SendSelect(const MenuEntry& entry, HMENU menu) {
    // A popup or a separator has no command: it is reported as item 0 with its flags.
    const WORD item = static_cast<WORD>(entry.id);
    const WORD flags = static_cast<WORD>((entry.flags & 0xFFFF) | MF_HILITE);
    SendMessage(m_owner, WM_MENUSELECT, MAKEWPARAM(item, flags), reinterpret_cast<LPARAM>(menu));
}

void MenuTracker::PaintBar() {
    if (!m_owner) return;
    // The plain bar comes first, since it wipes the previous highlight; the new one is painted
    // over it before the surface is shown.
    DrawMenuBar(m_owner);
    gdi::Surface* surface = core::WindowSurface(m_owner);
    if (surface && m_barSelected >= 0) {
        PaintBarHighlight(*surface, m_bar[static_cast<std::size_t>(m_barSelected)]);
    }
    m_hooks.present(m_owner);
}

void MenuTracker::PaintLevel(Level& level) {
    PaintPopup(*level.pixels, level.layout, level.selected);
    if (level.window) Upload(level.window.get(), *level.pixels, GetSysColor(COLOR_MENU));
}

void MenuTracker::SelectBar(int index, bool open, bool selectFirst) {
    if (!m_owner || index < 0 || index >= static_cast<int>(m_bar.size())) return;
    // Selecting the same entry again sends no second WM_MENUSELECT and leaves its popup open; only
    // the opening below may still happen.
    if (index != m_barSelected) {
        CloseFrom(0);
        m_barSelected = index;
        PaintBar();
        SendSelect(m_bar[static_cast<std::size_t>(index)], m_barMenu);
        // The WM_MENUSELECT handler may have ended the session, which empties m_bar, so the entry
        // is not fetched before this test.
        if (!m_owner) return;
    }
    const MenuEntry& entry = m_bar[static_cast<std::size_t>(index)];
    // With a level already open, the popup of this entry is showing and must not open twice.
    if (!open || !entry.popup || entry.IsGrayed() || !m_levels.empty()) return;
    const POINT origin = OwnerOrigin();
    // The popup starts one pixel below the entry's bottom: an owner at (100, 50) and an entry with
    // left 40 and bottom 19 give (140, 70).
    Open(entry.popup, entry.position,
         POINT{origin.x + entry.rect.left, origin.y + entry.rect.bottom + 1}, selectFirst);
}

void MenuTracker::Open(HMENU popup, int position, POINT origin, bool selectFirst) {
    // Sent before LayoutPopup reads the items, so that changes the program makes in response, such
    // as graying or renaming, are in the layout.
    SendMessage(m_owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                MAKELPARAM(static_cast<WORD>(position), 0));
    if (!m_owner || !IsWindow(m_owner)) return;
    auto level = std::make_unique<Level>();
    level->menu = popup;
    level->layout = LayoutPopup(popup);
    const SIZE size = level->layout.size;
    level->origin = OnScreen(origin, size, m_hooks.screenWindowOf(m_owner));
    level->pixels = std::make_unique<gdi::Surface>(std::max(1, static_cast<int>(size.cx)),
                                                   std::max(1, static_cast<int>(size.cy)));
    level->window.reset(SDL_CreateWindow("", level->origin.x, level->origin.y, size.cx, size.cy,
                                         SDL_WINDOW_POPUP_MENU | SDL_WINDOW_BORDERLESS |
                                             SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP));
    // Levels live on the heap behind unique_ptr, so a reference a caller holds to a parent level
    // stays valid when this vector grows.
    m_levels.push_back(std::move(level));
    Level& opened = *m_levels.back();
    PaintLevel(opened);
    // Starting from -1, the search finds the first entry that is not a separator; if there is
    // none, Select gets -1 and nothing changes.
    if (selectFirst)
        Select(m_levels.size() - 1, NextSelectable(opened.layout.entries, -1, 1), false);
}

void MenuTracker::CloseFrom(std::size_t level) {
    if (m_levels.size() <= level) return;
    // A popup takes the keyboard when it opens; closing it hands the keyboard back.
    const bool hadKeyboard = HasKeyboard();
    m_levels.resize(level);
    if (!hadKeyboard) return;
    // The keyboard goes to the deepest popup that remains, or to the owner when none does.
    SDL_Window* next =
        m_levels.empty() ? m_hooks.screenWindowOf(m_owner) : m_levels.back()->window.get();
    if (next) SDL_SetWindowInputFocus(next);
}

bool MenuTracker::HasKeyboard() const {
    SDL_Window* focus = SDL_GetKeyboardFocus();
    if (!focus) return false;
    if (m_owner && focus == m_hooks.screenWindowOf(m_owner)) return true;
    return Owns(SDL_GetWindowID(focus));
}

void MenuTracker::Select(std::size_t levelIndex, int index, bool openSubmenu) {
    if (levelIndex >= m_levels.size()) return;
    Level& level = *m_levels[levelIndex];
    const bool same = index == level.selected;
    // The item whose submenu is open stays as it is while the mouse moves over it.
    if (same && m_levels.size() > levelIndex + 1) return;
    // Deeper levels belong to the entry selected until now, so they close before the highlight
    // moves. With index -1 the highlight is just removed.
    CloseFrom(levelIndex + 1);
    if (!same) {
        level.selected = index;
        PaintLevel(level);
    }
    if (index < 0) return;
    const MenuEntry& entry = level.layout.entries[static_cast<std::size_t>(index)];
    if (!same) SendSelect(entry, level.menu);
    // m_owner is tested first because SendSelect may have ended the session, and `entry` and
    // `level` would then be gone.
    if (!m_owner || !openSubmenu || !entry.popup || entry.IsGrayed()) return;
    // Taking off the border lines up the submenu's first item with its parent entry: a parent at y
    // 200 and an entry top of 21 give 220, and the first item starts at 221.
    Open(entry.popup, entry.position,
         POINT{level.origin.x + level.layout.size.cx - kSubmenuOverlap,
               level.origin.y + entry.rect.top - kPopupBorder},
         false);
}

void MenuTracker::Choose(const MenuEntry& entry) {
    if (entry.IsGrayed() || entry.popup || entry.IsSeparator()) return;
    // Leave clears m_bar and m_levels, where `entry` may live, so what is needed later is copied
    // first.
    const HWND owner = m_owner;
    const UINT id = entry.id;
    Leave();
    // Posted, not sent, so the command runs after the current input has been dealt with and the
    // menus are closed.
    if (IsWindow(owner)) PostMessage(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
}

void MenuTracker::MouseDown(POINT screen) {
    const Hit hit = HitTest(screen);
    // A press outside the menus, or on an empty part of the bar, ends menu mode; one on a popup's
    // border or separator does not.
    if (hit.level == kNowhere || (hit.level == kBar && hit.index < 0)) {
        Leave();
        return;
    }
    m_pressed = true;
    if (hit.level == kBar) {
        // Pressing the bar entry whose popup is open closes the menu again.
        if (hit.index == m_barSelected && !m_levels.empty()) {
            Leave();
            return;
        }
        SelectBar(hit.index, true, false);
        return;
    }
    if (hit.index >= 0) Select(static_cast<std::size_t>(hit.level), hit.index, true);
}

void MenuTracker::MouseUp(POINT screen) {
    const bool pressed = m_pressed;
    // Cleared before the early returns, so that the press is used up wherever the button is
    // released.
    m_pressed = false;
    const Hit hit = HitTest(screen);
    if (hit.index < 0) return;
    if (hit.level == kBar) {
        const MenuEntry entry = m_bar[static_cast<std::size_t>(hit.index)];
        // A bar entry without a popup is a command and needs the press and the release on the menu
        // with that entry still selected. For one with a popup the release does nothing, so the
        // popup stays open after a click.
        if (pressed && hit.index == m_barSelected && !entry.popup) Choose(entry);
        return;
    }
    if (hit.level >= 0) {
        // A click on an item with a submenu opens it; on a command it chooses it.
        Select(static_cast<std::size_t>(hit.level), hit.index, true);
        if (!m_owner) return;
        // Copied because Choose ends the session and with it this level. For an entry with a
        // submenu Choose returns at once, so only commands end the menu here.
        const MenuEntry entry = m_levels[static_cast<std::size_t>(hit.level)]
                                    ->layout.entries[static_cast<std::size_t>(hit.index)];
        Choose(entry);
    }
}

void MenuTracker::MouseMove(POINT screen) {
    if (!m_owner) return;
    const Hit hit = HitTest(screen);
    if (hit.level == kBar) {
        // Merely hovering over the bar changes nothing; the selection follows the mouse once a
        // popup is open or the button is held.
        if (hit.index >= 0 && hit.index != m_barSelected && (!m_levels.empty() || m_pressed)) {
            SelectBar(hit.index, true, false);
        }
        return;
    }
    if (hit.level >= 0 && hit.index >= 0)
        Select(static_cast<std::size_t>(hit.level), hit.index, true);
}

void MenuTracker::Key(UINT virtualKey, unsigned char ch) {
    if (!m_owner) return;
    const int barCount = static_cast<int>(m_bar.size());
    auto moveBar = [&](int step) {
        // Wraps at both ends: with 4 entries, 0 and step -1 give 3.
        const int next = ((m_barSelected + step) % barCount + barCount) % barCount;
        // Read before SelectBar closes the old popup, so that moving along the bar keeps a popup
        // open if one was.
        const bool reopen = !m_levels.empty();
        SelectBar(next, reopen, reopen);
    };
    // Without a popup the keys act on the bar; with one they act on the deepest level.
    if (m_levels.empty()) {
        const MenuEntry* entry =
            m_barSelected >= 0 ? &m_bar[static_cast<std::size_t>(m_barSelected)] : nullptr;
        switch (virtualKey) {
            case VK_LEFT:
                moveBar(-1);
                return;
            case VK_RIGHT:
                moveBar(1);
                return;
            case VK_ESCAPE:
                Leave();
                return;
            case VK_UP:
            case VK_DOWN:
            case VK_RETURN:
                if (entry && entry->popup) {
                    // The index is unchanged, so SelectBar goes straight to opening the popup,
                    // with its first item selected.
                    SelectBar(m_barSelected, true, true);
                } else if (entry && virtualKey == VK_RETURN) {
                    Choose(*entry);
                }
                return;
            default:
                break;
        }
        if (const int index = ch ? FindMnemonic(m_bar, ch) : -1; index >= 0) {
            const MenuEntry found = m_bar[static_cast<std::size_t>(index)];
            if (found.popup) {
                SelectBar(index, true, true);
            } else {
                // A command on the bar runs from its mnemonic at once, without being highlighted
                // first.
                Choose(found);
            }
        }
        return;
    }
    const std::size_t top = m_levels.size() - 1;
    Level& level = *m_levels[top];
    const auto& entries = level.layout.entries;
    const MenuEntry* selected =
        level.selected >= 0 ? &entries[static_cast<std::size_t>(level.selected)] : nullptr;
    auto openSelected = [&] {
        // Returns false for commands and grayed entries, which lets the Right key move along the
        // bar and Return try Choose instead.
        if (!selected || !selected->popup || selected->IsGrayed()) return false;
        Open(selected->popup, selected->position,
             POINT{level.origin.x + level.layout.size.cx - kSubmenuOverlap,
                   level.origin.y + selected->rect.top - kPopupBorder},
             true);
        return true;
    };
    switch (virtualKey) {
        case VK_UP:
            // With nothing selected, Up starts from 0 and wraps to the last entry, while Down
            // starts from -1 and reaches the first.
            Select(top, NextSelectable(entries, level.selected < 0 ? 0 : level.selected, -1),
                   false);
            return;
        case VK_DOWN:
            Select(top, NextSelectable(entries, level.selected, 1), false);
            return;
        case VK_RIGHT:
            if (!openSelected()) moveBar(1);
            return;
        case VK_LEFT:
            // Left closes a submenu and returns to its parent; in the first popup it moves to the
            // previous bar entry.
            if (top > 0) {
                CloseFrom(top);
            } else {
                moveBar(-1);
            }
            return;
        case VK_RETURN:
            if (selected && !openSelected()) Choose(*selected);
            return;
        case VK_ESCAPE:
            // Escape goes back one level at a time. After the first popup closes, the bar entry
            // stays selected, and the next Escape leaves menu mode.
            CloseFrom(top);
            return;
        default:
            break;
    }
    if (const int index = ch ? FindMnemonic(entries, ch) : -1; index >= 0) {
        // The submenu is not opened here, because openSelected below opens it with its first item
        // selected.
        Select(top, index, false);
        const MenuEntry found = entries[static_cast<std::size_t>(index)];
        if (found.popup) {
            // The lambda captured `selected` by reference, so this assignment makes it open the
            // entry just found.
            selected = &m_levels[top]->layout.entries[static_cast<std::size_t>(index)];
            openSelected();
        } else {
            Choose(found);
        }
    }
}

void MenuTracker::Exposed(Uint32 sdlWindowId) {
    for (auto& level : m_levels) {
        if (level->window && SDL_GetWindowID(level->window.get()) == sdlWindowId)
            PaintLevel(*level);
    }
}

}  // namespace platform::sdl
