// The program options dialog: the display mode and the notice option.
#pragma once

#include "platform/win.h"

// Runs DLG_SETOPTIONS. On OK the options are saved and the result is the save's; on Cancel the
// two options get back their values from before the dialog and the result is the notice value.
int ProgramOptionsDialog(HWND owner);
