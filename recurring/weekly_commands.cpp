// The Weekly+ commands (Add, Edit, Delete) and today's Weekly+ check.
#include "common/shared_texts.h"
#include "recurring/recurring.h"
#include "recurring/recurring_commands.h"
#include "recurring/recurring_state.h"

#include "common/dialog_conventions.h"
#include "recurring/weekly_dialogs.h"
#include "recurring/weekly_file.h"
#include "support/custom_controls.h"

namespace {

using shared_texts::kCaption;
constexpr char kNotSaved[] = "An Error Occurred\r\nThe Weekly+ Event Was NOT Saved";

}  // namespace

void recurring::AddWeeklyCommand(HWND owner) {
    SetDialogMode(kModeAdd);
    // The entry dialog opens again after each event saved, so several can be added in a row. A
    // result other than 1 ends the loop, and so does a failed save, which AddWeekly reports as 0.
    while (WeeklyEntryDialog(owner) == 1) {
        if (AddWeekly() == 0) {
            CCLMessageBox(owner, kNotSaved, kCaption, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
}

void recurring::EditWeeklyCommand(HWND owner) {
    // Set first, because the same list dialog serves Edit and Delete and is given only the owner.
    SetDialogMode(kModeEdit);
    WeeklyListDialog(owner);
}

void recurring::DeleteWeeklyCommand(HWND owner) {
    SetDialogMode(kModeDelete);
    WeeklyListDialog(owner);
}

int CheckWeeklyToday(HWND owner) {
    const int shown = TodaysWeeklyDialog(owner);
    // The flag follows the dialog's result, which is 0 when no line could be shown.
    recurring::SetWeeklyFound(shown != 0);
    return shown;
}
