/*
 * Puts dialog conventions, options and program state back to their start.
 */
#include "common/common.h"
#include "common/dialog_conventions.h"
#include "common/options.h"
#include "common/program_state.h"

void ResetCommon() {
    ResetDialogConventions();
    ResetOptions();
    ResetProgram();
}
