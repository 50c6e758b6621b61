// The tickler list DLG_LISTTICKLER (LISTTICKLERSPROC): every tickler in file order, or only
// today's in mode 9, one line each; its caption and first button follow the dialog mode.
#include <string>

#include "calendar/today.h"
#include "common/dialog_conventions.h"
#include "common/long_list.h"
#include "common/options.h"
#include "common/shared_texts.h"
#include "records/wait_cursor.h"
#include "recurring/list_columns.h"
#include "recurring/reminder_lines.h"
#include "recurring/tickler_dialogs.h"
#include "recurring/tickler_file.h"
#include "recurring/weekly_rule.h"
#include "resources/recurring_names.h"
#include "support/custom_controls.h"
#include "support/pick_list.h"

namespace {

using namespace recurring;

constexpr GuardedDialog kTicklerList{"DLG_LISTTICKLER", GuardSlot::One};
using shared_texts::kCaption;
using shared_texts::kNoTicklersToday;
constexpr char kNotLocated[] = "Tickler File Not Located";
using shared_texts::kOutOfMemory;

// What one dialog mode puts on the caption and the two buttons. The viewing modes leave the first
// button without text.
struct ModeFace {
    WORD mode;
    const char* caption;
    const char* firstButton;
    const char* secondButton;
};
constexpr ModeFace kFaces[] = {
    {kModeEdit, "Edit Tickler", "Edit", "Cancel"},
    {kModeDelete, "Delete Tickler", "Delete", "Cancel"},
    {kModeAllTicklers, "View Ticklers", "", "Continue"},
    {kModeTodaysTicklers, "Today's Ticklers", "", "Continue"},
};

void Notify(HWND dialog, const char* text) {
    CCLMessageBox(dialog, text, kCaption, MB_OK | MB_ICONINFORMATION);
}

// What a missing file says in each mode: nothing for all ticklers, a notice for today's only when
// the notice option is on, that the file is missing for edit and delete.
void TellMissing(HWND dialog, WORD mode) {
    if (mode == kModeAllTicklers) return;
    if (mode == kModeTodaysTicklers) {
        if (Opt().notice) Notify(dialog, kNoTicklersToday);
        return;
    }
    Notify(dialog, kNotLocated);
}

// False when the list must close at once.
bool Fill(HWND dialog, WORD mode, const TicklerFile* preloaded) {
    const records::WaitCursor wait;
    const TicklerFile file = preloaded ? *preloaded : ReadAllTicklers();
    if (!file.found) {
        TellMissing(dialog, mode);
        return false;
    }
    if (!file.readable) {
        CCLMessageBox(dialog, kTicklerFileNotRead, kCaption, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const int today = WeekdayOf(Today());
    long_list::Shown shown;
    for (std::size_t n = 0; n < file.records.size(); ++n) {
        const TicklerRecord& record = file.records[n];
        if (mode == kModeTodaysTicklers && record.weekday != today) continue;
        if (!shown.Take()) continue;
        if (!AddListLine(dialog, TicklerLine(record).c_str(), static_cast<LPARAM>(n))) {
            CCLMessageBox(dialog, kOutOfMemory, kCaption, MB_OK | MB_ICONSTOP);
            return true;
        }
    }
    // The closing line carries no tickler: choosing it does nothing.
    if (shown.More() > 0) AddListLine(dialog, shown.Closing().c_str(), -1);
    return true;
}

void Init(HWND dialog, const TicklerFile* preloaded) {
    const WORD mode = GetDialogMode();
    for (const ModeFace& face : kFaces) {
        if (face.mode != mode) continue;
        SetWindowText(dialog, face.caption);
        SetDlgItemText(dialog, IDOK, face.firstButton);
        SetDlgItemText(dialog, IDCANCEL, face.secondButton);
    }
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    SetUpFixedList(dialog, {{DLG_LISTTICKLER_WEEKDAY_HEADING, 0},
                            {DLG_LISTTICKLER_TICKLER_HEADING, kPaddedWeekdayWidth}});
    if (!Fill(dialog, mode, preloaded)) {
        EndDialogClosingHelp(dialog, 0);
        return;
    }
    SetFocus(GetDlgItem(dialog, kReminderList));
}

// The first selection enables the first button; each one names the chosen record.
void SelectionChanged(HWND dialog) {
    const LRESULT record = SelectedData(dialog);
    // A negative value means no record is selected, so the earlier choice and the button stay as
    // they are.
    if (record < 0) return;
    HWND first = GetDlgItem(dialog, IDOK);
    if (!IsWindowEnabled(first)) {
        EnableWindow(first, TRUE);
        // Focus goes back to the list, so the arrow keys keep moving through the ticklers.
        SetFocus(GetDlgItem(dialog, kReminderList));
    }
    SelectedTickler() = static_cast<std::int32_t>(record);
}

BOOL LISTTICKLERSPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            Init(dialog, reinterpret_cast<const TicklerFile*>(lParam));
            return FALSE;  // the focus is set
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    EndDialogClosingHelp(dialog, 1);
                    return TRUE;
                case IDCANCEL:
                    EndDialogClosingHelp(dialog, 0);
                    return TRUE;
                case kReminderList:
                    if (HIWORD(wParam) == LBN_SELCHANGE) SelectionChanged(dialog);
                    PickListNotify(dialog, IDOK, HIWORD(wParam));
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

}  // namespace

int TicklerListDialog(HWND owner, const TicklerFile* preloaded) {
    // The pointer reaches Init as the lParam of WM_INITDIALOG; null makes Fill read the file
    // itself.
    return OpenGuardedDialog(kTicklerList, owner, LISTTICKLERSPROC,
                             reinterpret_cast<LPARAM>(preloaded));
}
