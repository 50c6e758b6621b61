// The menu help texts shown on the status line while the user moves through the menus.
#pragma once

#include "platform/win.h"

// The help text of a menu command, or none for a popup, a separator or any other number.
const char* MenuHelpText(WORD command);
