// What every dialog of the program shares: the dialog mode that tells a multi-purpose dialog what
// it was opened for, the help file and its keywords, the OK/Cancel/Help buttons, and the opener
// that runs a dialog under its guard slot.
#pragma once

#include <cstddef>
#include <string>

#include "common/guard_slots.h"
#include "common/help_keywords.h"
#include "platform/win.h"

// ---- Dialog mode ------------------------------------------------------------------------------

// Set by a command just before it opens a dialog that serves several purposes.
inline constexpr WORD kModeNone = 0;
inline constexpr WORD kModeEdit = 1;
inline constexpr WORD kModeDelete = 2;
inline constexpr WORD kModeViewOldEvents = 3;
inline constexpr WORD kModeAdd = 4;
inline constexpr WORD kModeClientLogOn = 5;
inline constexpr WORD kModeWorkLogList = 6;
inline constexpr WORD kModeComputerLogList = 7;
inline constexpr WORD kModeAllTicklers = 8;
inline constexpr WORD kModeTodaysTicklers = 9;
inline constexpr WORD kModeViewAlarms = 10;
inline constexpr WORD kModeEditAlarms = 11;
inline constexpr WORD kModeAddAlarm = 12;
inline constexpr WORD kModeDeleteAlarms = 13;
inline constexpr WORD kModeTodaysWeekly = 14;

void SetDialogMode(WORD mode);
WORD GetDialogMode();

// ---- Buttons and help -------------------------------------------------------------------------

// Command numbers of the standard buttons; the library draws their pictures by these numbers.
inline constexpr int kCommandOk = IDOK;
inline constexpr int kCommandCancel = IDCANCEL;
inline constexpr int kCommandHelp = IDHELP;

// The help file's full path: the program's directory followed by the help file's name.
void SetHelpPath(const std::string& path);
const std::string& HelpPath();

// Opens the help file at `keyword`; the dialog stays open.
void OpenHelp(HelpKeyword keyword, HWND owner = nullptr);
// Closes the help file (whether or not it is open).
void CloseHelp(HWND owner = nullptr);
// Closes help, then ends `dialog` with `result`.
void EndDialogClosingHelp(HWND dialog, int result);

// The standard buttons for a dialog procedure's WM_COMMAND: OK closes help and ends the dialog
// with 1, Cancel closes help and ends it with 0, Help opens help at `keyword` (when one is given).
// TRUE when `command` was one of them and has been handled. A dialog that checks its fields on OK
// handles OK itself: CloseHelp() first, then the checks, then EndDialog.
BOOL HandleStandardButtons(HWND dialog, int command, HelpKeyword keyword);
// The same for a dialog whose Help button opens nothing.
BOOL HandleStandardButtons(HWND dialog, int command, std::nullptr_t = nullptr);

// ---- Opening dialogs --------------------------------------------------------------------------

// The instance dialogs are loaded from; set at start-up.
void SetDialogInstance(HINSTANCE instance);

// Runs `dialog` modally through the custom-control library with a callable instance of `proc`
// held in the dialog's guard slot for as long as it runs. Returns the dialog's result, or 0 at
// once, without opening anything, while another dialog holds the slot.
int OpenGuardedDialog(GuardedDialog dialog, HWND owner, DLGPROC proc);
// As above; `param` arrives as the lParam of WM_INITDIALOG.
int OpenGuardedDialog(GuardedDialog dialog, HWND owner, DLGPROC proc, LPARAM param);
// Whether a dialog holds the slot right now.
BOOL GuardSlotTaken(GuardSlot slot);

// Back to the start: mode 0, no help path, no instance, every slot empty (for tests).
void ResetDialogConventions();
