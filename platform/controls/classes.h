// The window procedures of the control classes and the resets of their state.
#pragma once

#include "platform/win.h"

namespace platform::controls {

LRESULT PlainButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT LibraryButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT LibraryRadioProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT LibraryCheckProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT PlainStaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT LibraryStaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ShadeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT MessageIconProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The class of the message box's icon; its window text names the icon.
inline constexpr const char* kMessageIconClass = "VogMsgIcon";

void ResetButtons();
void ResetEdits();
void ResetListBoxes();
// The help viewer: its topic view class, and WinHelp handed to it.
void RegisterHelpViewer();
void ResetHelpViewer();

}  // namespace platform::controls
