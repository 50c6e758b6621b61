// Starting and ending the platform around the program's WinMain.
#pragma once

#include <string>

#include "platform/win.h"

namespace platform {

using WinMainProc = int (*)(HINSTANCE, HINSTANCE, LPSTR, int);

// Sets the platform up from the environment (VOG_BACKEND, VOG_CLOCK, VOG_SCRIPT,
// VOG_TRANSCRIPT), runs `winMain` with `commandLine`, writes how the run ended, and returns the
// process's exit code.
int Run(WinMainProc winMain, const std::string& commandLine);

// For tests: the platform with the headless backend, no transcript file and no script, ready for
// windows and dialogs; and the reset that forgets everything again.
void StartForTests();
void ResetForTests();

}  // namespace platform
