// The Weekly+ list DLG_LISTWEEKLY (LISTWEEKLYPROC) for editing (mode 1) and deleting (mode 2):
// one 65-column line per event in use, each carrying its record number. Choosing a line opens
// the entry dialog on the event; a confirmed edit rewrites the record and its line in place, a
// confirmed delete frees the slot and removes the line. The list stays open for further choices.
#include <string>

#include "calendar/regional.h"
#include "common/dialog_conventions.h"
#include "common/long_list.h"
#include "common/shared_texts.h"
#include "records/wait_cursor.h"
#include "recurring/list_columns.h"
#include "recurring/reminder_lines.h"
#include "recurring/weekly_dialogs.h"
#include "recurring/weekly_file.h"
#include "resources/recurring_names.h"
#include "support/custom_controls.h"
#include "support/pick_list.h"

namespace {

using namespace recurring;

constexpr GuardedDialog kWeeklyList{"DLG_LISTWEEKLY", GuardSlot::One};
using shared_texts::kCaption;
using shared_texts::kOutOfMemory;
constexpr char kNotSaved[] = "An Error Occurred\r\nThe Weekly+ Event Was NOT Saved";
constexpr char kNotDeleted[] = "An Error Occurred\r\nThe Weekly+ Event Was NOT Deleted";

// The heading words and the columns they stand over.
constexpr std::size_t kEarlyHeadingColumn = weekly_column::kEarly - 4;  // "Early" ends over the X

std::string LineOf(const WeeklyRecord& record) {
    const RegionalSettings& regional = Regional();
    return WeeklyListLine(record, regional.Order(), regional.dateSeparator);
}

void Complain(HWND dialog, const char* text, UINT icon = MB_ICONEXCLAMATION) {
    CCLMessageBox(dialog, text, kCaption, MB_OK | icon);
}

// False when the list must close at once: nothing to choose from, or no room for the lines.
bool Fill(HWND dialog) {
    const records::WaitCursor wait;
    const WeeklyFile file = ReadAllWeekly();
    if (file.found && !file.readable) {
        Complain(dialog, kWeeklyFileNotRead);
        return false;
    }
    if (file.inUse.empty()) return false;
    long_list::Shown shown;
    for (const NumberedWeekly& entry : file.inUse) {
        if (!shown.Take()) continue;
        if (!AddListLine(dialog, LineOf(entry.record).c_str(), entry.number)) {
            Complain(dialog, kOutOfMemory, MB_ICONHAND);
            return false;
        }
    }
    // The closing line carries no record: choosing it does nothing.
    return shown.More() == 0 || AddListLine(dialog, shown.Closing().c_str(), -1);
}

void Init(HWND dialog) {
    SetWindowText(dialog, GetDialogMode() == kModeDelete ? "Delete Weekly+" : "Edit Weekly+");
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    SetUpFixedList(dialog, {{DLG_LISTWEEKLY_WEEKDAY_HEADING, weekly_column::kWeekday},
                            {DLG_LISTWEEKLY_NOTICE_HEADING, weekly_column::kNotice},
                            {DLG_LISTWEEKLY_TYPE_HEADING, weekly_column::kType},
                            {DLG_LISTWEEKLY_DATE_HEADING, weekly_column::kDate},
                            {DLG_LISTWEEKLY_EARLY_HEADING, kEarlyHeadingColumn}});
    if (!Fill(dialog)) {
        EndDialogClosingHelp(dialog, 0);
        return;
    }
    SetFocus(GetDlgItem(dialog, kReminderList));
}

// The selected line's event in the entry dialog; a confirmed change goes to the file at once
// and only then to the list.
void OpenChosen(HWND dialog) {
    LRESULT index = LB_ERR;
    const LRESULT data = SelectedData(dialog, &index);
    if (data <= 0) return;
    const auto number = static_cast<std::int32_t>(data);
    if (!ReadWeekly(number)) {
        Complain(dialog, kWeeklyFileNotRead);
        return;
    }
    if (WeeklyEntryDialog(dialog) != 1) return;
    const auto at = static_cast<WPARAM>(index);
    if (GetDialogMode() == kModeDelete) {
        if (!DeleteWeekly(number)) {
            Complain(dialog, kNotDeleted);
            return;
        }
        ToList(dialog, LB_DELETESTRING, at);
        return;
    }
    CurrentWeekly().inUse = 1;
    if (!WriteWeekly(number)) {
        Complain(dialog, kNotSaved);
        return;
    }
    const std::string line = LineOf(CurrentWeekly());
    ToList(dialog, LB_DELETESTRING, at);
    ToList(dialog, LB_INSERTSTRING, at, reinterpret_cast<LPARAM>(line.c_str()));
    ToList(dialog, LB_SETITEMDATA, at, number);
    ToList(dialog, LB_SETCURSEL, at);
}

BOOL LISTWEEKLYPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            Init(dialog);
            return FALSE;  // the focus is set
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    OpenChosen(dialog);
                    return TRUE;
                case IDCANCEL:
                    EndDialogClosingHelp(dialog, 0);
                    return TRUE;
                case kReminderList:
                    if (HIWORD(wParam) == LBN_SELCHANGE) {
                        EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
                        PickListNotify(dialog, IDOK, LBN_SELCHANGE);
                        OpenChosen(dialog);
                    } else {
                        PickListNotify(dialog, IDOK, HIWORD(wParam));
                    }
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

}  // namespace

int WeeklyListDialog(HWND owner) {
    return OpenGuardedDialog(kWeeklyList, owner, LISTWEEKLYPROC);
}
