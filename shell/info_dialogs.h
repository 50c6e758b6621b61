// The information dialogs: About, the two How dialogs, and the caveat about other shells.
#pragma once

#include "platform/win.h"

// The information dialog procedure's callable instance, made once for the run; the About box
// and the How dialogs use it and have no guard slot.
void MakeInfoDialogInstance(HINSTANCE instance);
void FreeInfoDialogInstance();

// The About box; its result, or 0 when the procedure instance does not exist.
int ShowAboutBox(HINSTANCE instance, HWND owner);
// The two How dialogs one after the other; the second one's result, or 0 as above.
int ShowHowDialogs(HWND owner);
// The caveat shown under a shell other than the standard one; it closes only through OK.
void ShowCaveat(HWND owner);
