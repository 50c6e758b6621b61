// What the subsystems read of the running program: its instance, the main window, the program's
// directory and help path, the measured font metrics and the chime's armed flag, which is kept
// with the tick. The shell fills it at start-up. One instance, with a reset.
#pragma once

#include <string>

#include "platform/win.h"

struct ProgramState {
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
    std::string dataDirectory;  // with its trailing separator
    std::string helpPath;       // data directory + "vog.hlp"
    int fixedWidth = 0;         // Fw: ANSI fixed font average width
    int fixedHeight = 0;        // Fh
    int systemWidth = 0;        // Sw: system font average width
    int systemHeight = 0;       // Sh
    WORD chimeArmed = 0;
};

ProgramState& Program();
void ResetProgram();
