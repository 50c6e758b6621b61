/*
 * Keeps one state, built on first use; a reset overwrites it in place.
 */
#include "common/program_state.h"

ProgramState& Program() {
    static ProgramState state;
    return state;
}

void ResetProgram() {
    Program() = ProgramState{};
}
