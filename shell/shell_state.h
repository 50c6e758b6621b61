// The shell's own program-wide state: its menus and accelerators, the flags of this run, the
// status text and the date and time the face shows. What the subsystems read as well lives in
// common/program_state.h. One instance, with a reset.
#pragma once

#include <string>

#include "calendar/date_types.h"
#include "common/program_state.h"
#include "platform/win.h"

struct ShellState {
    HACCEL accelerators = nullptr;
    HMENU vogMenu = nullptr;
    HMENU jobMenu = nullptr;
    HICON classIcon = nullptr;
    WORD resetFlag = 0;
    WORD dateChanged = 0;
    std::string statusText;  // at most 80 characters
    CalDate lastDate{};
    ClockTime lastTime{};
};

ShellState& Shell();
// Empties the shell's state and the program state it shares with the subsystems.
void ResetShell();
