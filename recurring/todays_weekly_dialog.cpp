// Today's Weekly+ events DLG_MULTIMONTHLY (MULTIWEEKLYPROC): the events in use that fall on
// today (or tomorrow, when they appear early); the dates of events already past are moved on.
// With nothing to show it ends before it appears.
#include <string>

#include "calendar/today.h"
#include "common/dialog_conventions.h"
#include "common/long_list.h"
#include "common/shared_texts.h"
#include "records/wait_cursor.h"
#include "recurring/list_columns.h"
#include "recurring/reminder_lines.h"
#include "recurring/weekly_dialogs.h"
#include "recurring/weekly_file.h"
#include "support/custom_controls.h"

namespace {

using namespace recurring;

constexpr GuardedDialog kTodaysWeekly{"DLG_MULTIMONTHLY", GuardSlot::One};
using shared_texts::kCaption;
using shared_texts::kOutOfMemory;

// True when at least one line is shown.
bool Fill(HWND dialog) {
    const records::WaitCursor wait;
    const TodaysWeekly today = CheckWeeklyFile(Today());
    if (today.found && !today.readable) {
        CCLMessageBox(dialog, kWeeklyFileNotRead, kCaption, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    bool shown = false;
    long_list::Shown lines;
    for (const NumberedWeekly& entry : today.due) {
        if (!lines.Take()) continue;
        if (AddListLine(dialog, WeeklyTodayLine(entry.record).c_str(), entry.number)) {
            shown = true;
        } else {
            CCLMessageBox(dialog, kOutOfMemory, kCaption, MB_OK | MB_ICONHAND);
        }
    }
    if (lines.More() > 0) AddListLine(dialog, lines.Closing().c_str(), -1);
    return shown;
}

BOOL MULTIWEEKLYPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SetWindowText(dialog, "Current Weekly+ Events");
            SetUpFixedList(dialog, {});
            if (!Fill(dialog)) {
                EndDialog(dialog, 0);
                return TRUE;
            }
            SetFocus(GetDlgItem(dialog, kReminderList));
            return FALSE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                case IDCANCEL:  // Escape and the close box end the list as OK does
                    EndDialogClosingHelp(dialog, 1);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

}  // namespace

int TodaysWeeklyDialog(HWND owner) {
    return OpenGuardedDialog(kTodaysWeekly, owner, MULTIWEEKLYPROC) == 1 ? 1 : 0;
}
