/*
 * Holds the one shell state, built at the first call, and resets it.
 */
#include "shell/shell_state.h"

#include "shell/calendar_sync.h"

ShellState& Shell() {
    static ShellState state;
    return state;
}

void ResetShell() {
    Shell() = ShellState{};
    ResetCalendarSync();
    ResetProgram();
}
