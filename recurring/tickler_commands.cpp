// The tickler commands (Add, Edit, Delete, View) and today's tickler check.
#include "common/shared_texts.h"
#include "recurring/recurring.h"
#include "recurring/recurring_commands.h"
#include "recurring/recurring_state.h"

#include "calendar/today.h"
#include "common/dialog_conventions.h"
#include "common/options.h"
#include "recurring/tickler_dialogs.h"
#include "recurring/tickler_file.h"
#include "recurring/weekly_rule.h"
#include "support/custom_controls.h"

namespace {

using namespace recurring;

using shared_texts::kCaption;
using shared_texts::kNoTicklersToday;
constexpr char kNotSaved[] = "An Error Occurred\r\nThe Tickler Was NOT Saved";
constexpr char kNotDeleted[] = "An Error Occurred\r\nThe Tickler Was NOT Deleted";

void Complain(HWND owner, const char* text) {
    CCLMessageBox(owner, text, kCaption, MB_OK | MB_ICONEXCLAMATION);
}

// The chosen tickler read back; false (and nothing to do) when the list was cancelled or the
// tickler could not be read (which is told).
bool ChooseTickler(HWND owner) {
    // Only 1 goes on: Cancel gives 0, and so does an opener whose guard slot is taken.
    if (TicklerListDialog(owner) != 1) return false;
    if (ReadTickler(SelectedTickler())) return true;
    Complain(owner, kTicklerFileNotRead);
    return false;
}

}  // namespace

// The record is emptied first, so the weekday dialog opens with no day checked and the text dialog
// with an empty field. Both dialogs change only CurrentTickler; the file is touched once both have
// returned 1.
void recurring::AddTicklerCommand(HWND owner) {
    SetDialogMode(kModeAdd);
    CurrentTickler() = TicklerRecord{};
    if (WeekdayDialog(owner) != 1 || TicklerTextDialog(owner) != 1) return;
    if (!AppendTickler()) Complain(owner, kNotSaved);
}

// The list sets SelectedTickler and ReadTickler loads that record; the later dialogs change it in
// memory only. Cancel at any step returns before WriteTickler, so the file keeps the old record.
void recurring::EditTicklerCommand(HWND owner) {
    SetDialogMode(kModeEdit);
    if (!ChooseTickler(owner) || OneTicklerDialog(owner) != 1) return;
    if (WeekdayDialog(owner) != 1 || TicklerTextDialog(owner) != 1) return;
    if (!WriteTickler(SelectedTickler())) Complain(owner, kNotSaved);
}

void recurring::DeleteTicklerCommand(HWND owner) {
    // Set before the dialogs open, since the single-tickler dialog names its first button Delete
    // only in this mode.
    SetDialogMode(kModeDelete);
    if (!ChooseTickler(owner) || OneTicklerDialog(owner) != 1) return;
    if (DeleteTickler(SelectedTickler()) != kDeleted) Complain(owner, kNotDeleted);
}

void recurring::ViewTicklersCommand(HWND owner) {
    SetDialogMode(kModeAllTicklers);
    TicklerListDialog(owner);
}

int CheckTicklersToday(HWND owner) {
    const TicklerFile file = ReadAllTicklers();
    // Cleared before the first return, so a failed read cannot leave true from an earlier check.
    SetTicklersFound(false);
    if (file.found && !file.readable) {
        Complain(owner, kTicklerFileNotRead);
        return 0;
    }
    const int today = WeekdayOf(Today());
    // A missing file has no records, so it passes through to the notice like a file without a
    // match.
    for (const TicklerRecord& record : file.records) {
        if (record.weekday != today) continue;
        SetTicklersFound(true);
        // Handing over the records already read spares the list a second read.
        TicklerListDialog(owner, &file);
        return 1;
    }
    if (Opt().notice) CCLMessageBox(owner, kNoTicklersToday, kCaption, MB_OK | MB_ICONINFORMATION);
    return 0;
}
