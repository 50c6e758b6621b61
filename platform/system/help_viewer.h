// The help viewer plugs in here: WinHelp records each call and writes its transcript line, then
// hands the call to the viewer, when one is set, to show (or, for HELP_QUIT, close) the help.
#pragma once

#include "platform/system/events.h"
#include "platform/win.h"

namespace platform::system {

// Returns false when the help cannot be shown; WinHelp then returns FALSE.
using HelpViewer = bool (*)(HWND owner, const HelpCall& call);
void SetHelpViewer(HelpViewer viewer);

}  // namespace platform::system
