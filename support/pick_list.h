// A pick list: a list box in a dialog whose first button acts on the chosen line. Once a line is
// chosen, Enter acts as that button and so does a double-click on a line; until then the dialog
// keeps its own default button (Cancel).
#pragma once

#include "platform/win.h"

// For the list box's WM_COMMAND notification `code`: a change of selection makes `firstButton` the
// default button once it is enabled and labelled, a double-click presses it.
void PickListNotify(HWND dialog, int firstButton, WORD code);
