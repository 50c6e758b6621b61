// The start-up splash: a modeless dialog DLG_SPLASH shown while the program starts.
#pragma once

#include "platform/win.h"

// Creates and shows the splash; no window when it could not be made.
HWND ShowSplash(HINSTANCE instance);
// Destroys the splash and frees its procedure instance; nothing for no window.
void CloseSplash(HWND splash);
