// The shell's program-wide state: the instance, the main window, its menus and accelerators,
// the flags of this run, the program's directory and the help path, the status text and the
// measured font metrics. One instance, with a reset.
#pragma once

#include <string>

#include "calendar/date_types.h"
#include "platform/win.h"

struct ShellState {
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
    HACCEL accelerators = nullptr;
    HMENU vogMenu = nullptr;
    HMENU jobMenu = nullptr;
    HICON classIcon = nullptr;
    WORD resetFlag = 0;
    WORD dateChanged = 0;
    WORD chimeArmed = 0;
    std::string dataDirectory;  // with its trailing separator
    std::string helpPath;       // data directory + "vog.hlp"
    std::string statusText;     // at most 80 characters
    int fixedWidth = 0;         // Fw: ANSI fixed font average width
    int fixedHeight = 0;        // Fh
    int systemWidth = 0;        // Sw: system font average width
    int systemHeight = 0;       // Sh
    CalDate lastDate{};
    ClockTime lastTime{};
};

ShellState& Shell();
void ResetShell();
