/*
 * Keeps the single shell state, built on first use and reset in place, so references to it stay
 * valid.
 */
#include "shell/shell_state.h"

ShellState& Shell() {
    static ShellState state;
    return state;
}

void ResetShell() {
    Shell() = ShellState{};
    ResetProgram();
}
