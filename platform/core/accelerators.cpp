// Accelerator tables: a key press that matches an entry becomes WM_COMMAND for the window.
#include <cctype>

#include "platform/core/handles.h"
#include "platform/core/state.h"
#include "platform/resource/resource.h"

using namespace platform::core;

HACCEL LoadAccelerators(HINSTANCE, LPCSTR name) {
    if (!name) return nullptr;
    const std::string key =
        IS_INTRESOURCE(name) ? std::to_string(reinterpret_cast<std::uintptr_t>(name)) : name;
    const auto* tmpl = platform::resource::FindAccelerators(key);
    if (!tmpl) return nullptr;
    auto table = std::make_unique<AccelTable>();
    table->entries = tmpl->entries;
    const std::uint32_t id = NewId();
    S().accels.emplace(id, std::move(table));
    return ToHandle<HACCEL>(id);
}

int TranslateAccelerator(HWND hwnd, HACCEL handle, MSG* msg) {
    if (!msg || !hwnd) return 0;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return 0;
    auto it = S().accels.find(HandleId(handle));
    if (it == S().accels.end()) return 0;
    const bool alt = (msg->lParam & KF_ALTDOWN) != 0;
    const bool shift = GetKeyState(static_cast<int>(VK_SHIFT)) < 0;
    const bool control = GetKeyState(static_cast<int>(VK_CONTROL)) < 0;
    const auto ch = static_cast<unsigned char>((msg->lParam >> 16) & 0xFF);
    for (const auto& e : it->second->entries) {
        bool hit = false;
        if (e.flags & FVIRTKEY) {
            hit = e.key == msg->wParam && ((e.flags & FSHIFT) != 0) == shift &&
                  ((e.flags & FCONTROL) != 0) == control && ((e.flags & FALT) != 0) == alt;
        } else if (ch) {
            // A character entry: with Alt it matches either case, as a user expects of Alt+x.
            const bool wantAlt = (e.flags & FALT) != 0;
            hit =
                wantAlt == alt &&
                (wantAlt ? std::tolower(ch) == std::tolower(static_cast<int>(e.key)) : ch == e.key);
        }
        if (!hit) continue;
        // A command whose menu item is grayed does nothing, as the menu would.
        if (HMENU menu = GetMenu(hwnd)) {
            const UINT state = GetMenuState(menu, e.command, MF_BYCOMMAND);
            if (state != 0xFFFFFFFFu && (state & (MF_GRAYED | MF_DISABLED))) return 1;
        }
        SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(e.command), 1), 0);
        return 1;
    }
    return 0;
}
