// The control window classes: push buttons, radio and check boxes, shades, statics, edit fields
// and list boxes, in the library's 3-D look and in the plain look.
#pragma once

#include "platform/resource/resource.h"
#include "platform/win.h"

namespace platform::controls {

// Registers "CclBtn", "CclRadio", "CclCheck", "CclShade", "CclStatic", "BUTTON", "STATIC",
// "EDIT", "LISTBOX" and the message box's icon class.
void RegisterControlClasses();

// Forgets the state of every control (for tests that start the platform again).
void ResetControlsState();
// The help viewer window while it is open, else nullptr.
HWND HelpViewerWindow();
// The template of the file-open dialog.
resource::DialogTemplate FileOpenTemplate();

}  // namespace platform::controls
