// The window manager's view for backends and the automation driver.
#pragma once

#include <string>
#include <vector>

#include "platform/core/backend.h"
#include "platform/win.h"

namespace platform::core {

// Top-level windows, bottom to top of the stacking order.
std::vector<HWND> TopLevelWindows();
// The program's main window: the first visible-or-not top-level window that is not a dialog.
HWND MainWindow();
// The active window: the modal dialog or message box on top, else the main window.
HWND ActiveWindow();
// A top-level window's pixels: its client area, with the menu bar above it when it has one.
gdi::Surface* WindowSurface(HWND topLevel);
int MenuBarHeight(HWND topLevel);  // 0 without a menu bar
// Where the menu bar's items sit in the window's surface, one per item in bar order.
std::vector<RECT> MenuBarItemRects(HWND topLevel);
// Runs every pending WM_PAINT of this window and its children into its surface.
void PaintNow(HWND topLevel);
std::string ClassNameOf(HWND hwnd);
HICON ClassIconOf(HWND hwnd);             // the icon its class was registered with, or nullptr
std::string TemplateNameOf(HWND dialog);  // "DLG_..." for template dialogs, else empty
std::vector<HWND> Children(HWND parent);  // in creation (control) order
bool IsDialog(HWND hwnd);
int DefaultButtonId(HWND dialog);  // 0 when none
CursorShape CurrentCursor();
// The texts the main window's last whole paint drew, in drawing order.
std::vector<std::string> FaceTexts(HWND hwnd);

// Resets every window, class, timer and queue (for tests that start the program again).
void ResetCore();

}  // namespace platform::core
