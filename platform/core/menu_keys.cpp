/*
 * Lets a handler hear of F10 and Alt characters after a window's former procedure has run.
 * WatchMenuKeys stores that procedure and installs WatchingProc, which calls it first and falls
 * back to DefWindowProc for a window no longer listed.
 */
#include "platform/core/menu_keys.h"

#include <unordered_map>

namespace platform::core {

namespace {

struct Watch {
    MenuKeyHandler handler = nullptr;
    std::unordered_map<HWND, WNDPROC> originals;
};

Watch& W() {
    static Watch watch;
    return watch;
}

LRESULT WatchingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto it = W().originals.find(hwnd);
    const WNDPROC original = it != W().originals.end() ? it->second : DefWindowProc;
    const LRESULT result = CallWindowProc(original, hwnd, message, wParam, lParam);
    const bool menuKey = message == WM_SYSCHAR || (message == WM_SYSKEYDOWN && wParam == VK_F10);
    // The former procedure may have destroyed the window.
    if (menuKey && W().handler && IsWindow(hwnd)) W().handler(hwnd, message, wParam);
    return result;
}

}  // namespace

void SetMenuKeyHandler(MenuKeyHandler handler) {
    W().handler = handler;
}

void WatchMenuKeys(HWND topLevel) {
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLong(topLevel, GWL_WNDPROC));
    // Watching twice would store WatchingProc as its own original and recurse without end.
    if (!current || current == WatchingProc) return;
    W().originals[topLevel] = current;
    SetWindowLong(topLevel, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(&WatchingProc));
}

void ForgetMenuKeys(HWND topLevel) {
    W().originals.erase(topLevel);
}

}  // namespace platform::core
