// Weak stand-ins for the command dispatcher and the menu refresh while they are not part of the
// program: Exit (99) closes the window, everything else does nothing.
#include "shell/commands.h"

namespace {
constexpr WORD kExitCommand = 99;
}

__attribute__((weak)) LRESULT CommandHandler(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && LOWORD(wParam) == kExitCommand) SendMessage(hwnd, WM_CLOSE, 0, 0);
    return 0;
}
__attribute__((weak)) void RefreshMenuState(HWND, WORD) {}
__attribute__((weak)) void RefreshAlarmItems(HWND) {}
