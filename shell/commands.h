// The command dispatcher of the main window (WM_COMMAND and WM_MENUSELECT), the menu refresh,
// and the menu bars.
#pragma once

#include "platform/win.h"

LRESULT CommandHandler(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Checkmarks and enabling of the attached bar for `currentMenu` (1 Vog menu, 2 Job menu): the
// shell's items and every subsystem's.
void RefreshMenuState(HWND hwnd, WORD currentMenu);
// The alarm items of the attached bar.
void RefreshAlarmItems(HWND hwnd);
// The status-line text of a menu command (from its subsystem's command row), or none for a popup,
// a separator or any other number.
const char* MenuHelpText(WORD command);
