// The menu keys that reach a window's default handling: F10 and Alt with a character that no
// accelerator took. They enter the menu bar, as the system's default handling would. We learn of
// them by watching the top-level windows' messages after the program's own procedure ran.
#pragma once

#include "platform/win.h"

namespace platform::core {

// Called with the window and WM_SYSKEYDOWN (F10) or WM_SYSCHAR (the character in wParam).
using MenuKeyHandler = void (*)(HWND, UINT message, WPARAM wParam);

void SetMenuKeyHandler(MenuKeyHandler handler);
void WatchMenuKeys(HWND topLevel);
void ForgetMenuKeys(HWND topLevel);

}  // namespace platform::core
