// The start-up's claim on the data directory: one program per directory at a time.
#pragma once

#include "platform/win.h"

// Right after the data directory is known and before anything is written: refuses a directory
// that others can change, and takes the directory's lock. When another run holds it, that run is
// asked to come to the front and the user is told. False when this run must end now, having
// written nothing.
bool TakeDataDirectory();

// A later start asked for the main window (kRaiseRequestMessage): it comes to the front, restored
// when it is an icon.
void AnswerRaiseRequest(HWND mainWindow);
