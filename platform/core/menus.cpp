// Menus: loaded from resources or built by hand, attached as the window's bar, checked, grayed
// and deleted by command or by position; the system menu.
#include <algorithm>
#include <cstring>

#include "platform/core/handles.h"
#include "platform/core/state.h"
#include "platform/resource/resource.h"

using namespace platform::core;

namespace {

// Keeps menus in a shared table under numeric handles, and edits and looks them up through those
// handles. Resource templates, hand-built menus and the system menu take their handles from one
// helper, so submenus are entries of their own that a parent item refers to by handle. Edits of
// items find the item, change it, then mark the bars that show it as stale; the painting happens
// later. Attaching or refreshing a bar also refits its rows and the window's surface before the
// backend is told.
HMENU NewMenu(bool popup) {
    const std::uint32_t id = NewId();
    auto menu = std::make_unique<Menu>();
    menu->popup = popup;
    S().menus.emplace(id, std::move(menu));
    return ToHandle<HMENU>(id);
}

// Copies a template level by level: each popup is built completely, under its own handle, before
// the item that refers to it is appended. Only the outermost call passes the caller's `popup`;
// nested levels are popups.
HMENU Build(const std::vector<platform::resource::MenuItemTemplate>& items, bool popup) {
    HMENU handle = NewMenu(popup);
    for (const auto& t : items) {
        MenuItem item;
        item.text = t.text;
        item.id = t.id;
        item.flags = t.flags & ~static_cast<unsigned>(MF_POPUP);
        if (t.flags & MF_POPUP) {
            item.popup = Build(t.items, true);
            item.flags |= MF_POPUP;
        }
        FindMenu(handle)->items.push_back(std::move(item));
    }
    return handle;
}

// Redraws the bar of every window that shows `menu` (or holds it as a popup of its bar).
void Touch(HMENU menu) {
    // Looks one level below the bar and no deeper. With bar 5 holding popup 6, and 6 holding popup
    // 7, a change in 5 or 6 marks the bar stale, a change in 7 does not.
    for (auto& [id, w] : S().windows) {
        if (!w->menu) continue;
        bool shows = w->menu == menu;
        if (!shows) {
            if (Menu* bar = FindMenu(w->menu)) {
                shows = std::any_of(bar->items.begin(), bar->items.end(),
                                    [&](const MenuItem& i) { return i.popup == menu; });
            }
        }
        if (shows) InvalidateMenuBar(*w);
    }
}

}  // namespace

namespace platform::core {

// The table owns the object; the pointer dies when DestroyMenu erases the entry, so keep the
// handle and look it up again.
Menu* FindMenu(HMENU menu) {
    auto it = S().menus.find(HandleId(menu));
    return it == S().menus.end() ? nullptr : it->second.get();
}

// By position, `item` indexes this menu alone; by command, the submenus are searched too. `owner`
// is written only on success and names the menu that really holds the item. The result points into
// that menu's item vector, so adding or deleting items there invalidates it.
MenuItem* FindMenuItem(HMENU handle, UINT item, UINT flags, HMENU* owner) {
    Menu* menu = FindMenu(handle);
    if (!menu) return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= menu->items.size()) return nullptr;
        if (owner) *owner = handle;
        return &menu->items[item];
    }
    for (MenuItem& i : menu->items) {
        // Popups and separators are passed over: a separator's id is usually 0 and would otherwise
        // answer a search for command 0.
        if (!(i.flags & (MF_POPUP | MF_SEPARATOR)) && i.id == item) {
            if (owner) *owner = handle;
            return &i;
        }
    }
    // A second pass, so that a command in this menu wins over the same id in a submenu, wherever
    // the popup stands.
    for (MenuItem& i : menu->items) {
        if (i.popup) {
            if (MenuItem* found = FindMenuItem(i.popup, item, flags, owner)) return found;
        }
    }
    return nullptr;
}

HMENU MakeSystemMenu() {
    HMENU menu = NewMenu(true);
    AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
    AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    return menu;
}

}  // namespace platform::core

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
    if (!name) return nullptr;
    // An integer resource is a number, not a readable string, so it becomes its decimal text
    // before the lookup: 101 is sought as "101".
    const std::string key =
        IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<std::uintptr_t>(name)) : name;
    const auto* tmpl = platform::resource::FindMenu(key);
    if (!tmpl) return nullptr;
    return Build(tmpl->items, false);
}

HMENU CreateMenu() {
    return NewMenu(false);
}
HMENU CreatePopupMenu() {
    return NewMenu(true);
}

BOOL AppendMenu(HMENU handle, UINT flags, std::uintptr_t idOrPopup, LPCSTR text) {
    Menu* menu = FindMenu(handle);
    if (!menu) return FALSE;
    MenuItem item;
    item.flags = flags;
    item.text = text ? text : "";
    // MF_POPUP decides how the third argument is read: as a submenu handle or as a command id.
    if (flags & MF_POPUP) {
        item.popup = reinterpret_cast<HMENU>(idOrPopup);
    } else {
        item.id = static_cast<UINT>(idOrPopup);
    }
    menu->items.push_back(std::move(item));
    Touch(handle);
    return TRUE;
}

BOOL DestroyMenu(HMENU handle) {
    Menu* menu = FindMenu(handle);
    if (!menu) return FALSE;
    // The submenu handles are copied first because erasing the entry frees the items that hold
    // them.
    std::vector<HMENU> popups;
    for (const MenuItem& i : menu->items) {
        if (i.popup) popups.push_back(i.popup);
    }
    S().menus.erase(HandleId(handle));
    for (HMENU p : popups) DestroyMenu(p);
    return TRUE;
}

// Only windows without a parent take a bar. The previous menu is detached, not destroyed; its
// handle stays usable.
BOOL SetMenu(HWND hwnd, HMENU menu) {
    Window* w = Find(hwnd);
    if (!w || w->parent) return FALSE;
    // Must be read before the assignment below; it decides whether the client area changes size.
    const bool hadBar = w->menu != nullptr;
    w->menu = menu;
    // The outer size stays; the client area gives up or takes back the bar's first row. Further
    // rows of a bar that wraps widen the frame instead.
    const bool rowsChanged = FitMenuRows(*w);
    // A bar appearing or vanishing changes the client height, so the window gets WM_SIZE. Swapping
    // one bar for another keeps the client size, and needs at most a new surface.
    if (hadBar != (menu != nullptr)) {
        ResizeSurface(*w);
        InvalidateRect(hwnd, nullptr, TRUE);
        const SIZE client = ClientSize(*w);
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(static_cast<WORD>(client.cx), static_cast<WORD>(client.cy)));
    } else if (rowsChanged) {
        ResizeSurface(*w);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    // The WM_SIZE handler may have destroyed the window, so `w` is not used after it.
    if (Window* again = Find(hwnd)) InvalidateMenuBar(*again);
    CurrentBackend().WindowChanged(hwnd);
    return TRUE;
}

HMENU GetMenu(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? w->menu : nullptr;
}

BOOL DrawMenuBar(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    // Edited items can make the bar wrap differently. Going from one row to two grows the frame by
    // one menu height and leaves the client area alone, hence no WM_SIZE.
    if (FitMenuRows(*w)) {
        ResizeSurface(*w);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    InvalidateMenuBar(*w);
    CurrentBackend().WindowChanged(hwnd);
    return TRUE;
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    Window* w = Find(hwnd);
    if (!w) return nullptr;
    // Reverting drops the window's copy and returns null; the next plain call builds a fresh
    // standard menu. Until then a program's edits persist.
    if (revert) {
        if (w->systemMenu) DestroyMenu(w->systemMenu);
        w->systemMenu = nullptr;
        return nullptr;
    }
    if (!w->systemMenu) w->systemMenu = MakeSystemMenu();
    return w->systemMenu;
}

HMENU GetSubMenu(HMENU handle, int position) {
    Menu* menu = FindMenu(handle);
    if (!menu || position < 0 || static_cast<std::size_t>(position) >= menu->items.size())
        return nullptr;
    return menu->items[static_cast<std::size_t>(position)].popup;
}

int GetMenuItemCount(HMENU handle) {
    Menu* menu = FindMenu(handle);
    return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU handle, int position) {
    Menu* menu = FindMenu(handle);
    if (!menu || position < 0 || static_cast<std::size_t>(position) >= menu->items.size())
        return 0xFFFFFFFFu;
    const MenuItem& item = menu->items[static_cast<std::size_t>(position)];
    // A popup has no command id and gives the same value as a bad position.
    return item.popup ? 0xFFFFFFFFu : item.id;
}

UINT GetMenuState(HMENU handle, UINT item, UINT flags) {
    MenuItem* i = FindMenuItem(handle, item, flags);
    return i ? i->flags : 0xFFFFFFFFu;
}

int GetMenuString(HMENU handle, UINT item, LPSTR buffer, int size, UINT flags) {
    MenuItem* i = FindMenuItem(handle, item, flags);
    if (!i || !buffer || size <= 0) return 0;
    // `size` counts the terminator: with size 5, "&Restore" is cut to "&Res" and 4 is returned.
    const std::size_t n = std::min(static_cast<std::size_t>(size - 1), i->text.size());
    std::memcpy(buffer, i->text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

DWORD CheckMenuItem(HMENU handle, UINT item, UINT flags) {
    // The item may sit in a submenu of `handle`; Touch needs the menu that holds it.
    HMENU owner = nullptr;
    MenuItem* i = FindMenuItem(handle, item, flags, &owner);
    if (!i) return 0xFFFFFFFFu;
    const DWORD previous = i->flags & MF_CHECKED;
    i->flags = (i->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    Touch(owner);
    return previous;
}

UINT EnableMenuItem(HMENU handle, UINT item, UINT flags) {
    HMENU owner = nullptr;
    MenuItem* i = FindMenuItem(handle, item, flags, &owner);
    if (!i) return 0xFFFFFFFFu;
    const UINT previous = i->flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so flags with neither set enable the item again.
    i->flags = (i->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    Touch(owner);
    return previous;
}

BOOL DeleteMenu(HMENU handle, UINT item, UINT flags) {
    HMENU owner = nullptr;
    MenuItem* i = FindMenuItem(handle, item, flags, &owner);
    if (!i) return FALSE;
    Menu* menu = FindMenu(owner);
    // Position and submenu handle are taken before the erase, which leaves `i` invalid. Only a
    // search by position can reach an item with MF_POPUP.
    const auto index = static_cast<std::size_t>(i - menu->items.data());
    HMENU popup = menu->items[index].popup;
    menu->items.erase(menu->items.begin() + static_cast<std::ptrdiff_t>(index));
    if (popup) DestroyMenu(popup);
    Touch(owner);
    return TRUE;
}
