// The event dialog DLG_SHOWDATE: one event shown, deleted only, or deleted and saved in the
// old-event file.
#include <string>

#include "calendar/regional.h"
#include "common/dialog_conventions.h"
#include "events/due_line.h"
#include "events/due_list.h"
#include "events/event_file.h"
#include "events/events_help.h"
#include "events/multi_dates.h"
#include "resources/events_names.h"

namespace {

// Opening the dialog clears the stored choice, runs SHOWPROC and returns only whether a deletion
// was chosen; ShowResult then tells which one. The choice sits in one variable shared by the whole
// process, so read it before the next opening clears it. The buttons only record a choice: no code
// here deletes or saves the event.
constexpr GuardedDialog kShowDate{"DLG_SHOWDATE", GuardSlot::Two};
constexpr events::Keyword kHelpKeyword = "Check date";

int& ShowResultState() {
    static int result = kShowNothing;
    return result;
}

// Runs once, at WM_INITDIALOG, so the current event must be set before the dialog opens.
void FillFields(HWND dialog) {
    const EventRecord& event = CurrentEvent();
    SetDlgItemText(dialog, DLG_SHOWDATE_RECORD, events::ShowRecordText(event).c_str());
    SetDlgItemText(dialog, DLG_SHOWDATE_DATE,
                   events::ShowDateText(event, Regional().Order()).c_str());
    SetDlgItemText(dialog, DLG_SHOWDATE_EARLY, events::ShowEarlyText(event).c_str());
    // The named copy gives SetDlgItemText a zero-terminated string that outlives the call.
    const std::string notice(event.Notice());
    SetDlgItemText(dialog, DLG_SHOWDATE_NOTICE, notice.c_str());
}

void Choose(HWND dialog, int choice) {
    ShowResultState() = choice;
    // Both deletions end the dialog with 1, so only the stored choice tells them apart.
    EndDialogClosingHelp(dialog, choice == kShowNothing ? 0 : 1);
}

}  // namespace

BOOL SHOWPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            FillFields(dialog);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case DLG_SHOWDATE_DELETE_ONLY:
                    Choose(dialog, kShowDeleteOnly);
                    return TRUE;
                case DLG_SHOWDATE_DELETE_AND_SAVE:
                    Choose(dialog, kShowDeleteAndSave);
                    return TRUE;
                case kCommandCancel:
                    Choose(dialog, kShowNothing);
                    return TRUE;
                case kCommandHelp:
                    OpenHelp(kHelpKeyword, dialog);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

int ShowEventDialog(HWND owner) {
    // Cleared first, so a dialog that ends without Choose cannot leave the previous event's choice
    // behind.
    ShowResultState() = kShowNothing;
    // Any result other than 1 counts as no deletion.
    return OpenGuardedDialog(kShowDate, owner, SHOWPROC) == 1 ? 1 : 0;
}

int ShowResult() {
    return ShowResultState();
}

namespace events {

void ResetShowEventDialog() {
    ShowResultState() = kShowNothing;
}

}  // namespace events
