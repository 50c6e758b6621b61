// What the user is told when a change of the alarm table could not reach "vog.ala".
#include "alarms/alarm_dialogs.h"
#include "common/shared_texts.h"
#include "support/custom_controls.h"

namespace alarms {
namespace {

using shared_texts::kCaption;
constexpr char kNotSaved[] = "Alarm NOT Saved To Disk\r\nIt Is Kept In Memory Only";
constexpr char kWriteFailed[] = "Problem Writing Alarm File";

}  // namespace

void ReportFileOutcome(HWND owner, FileOutcome outcome) {
    switch (outcome) {
        case FileOutcome::kNotSaved:
            CCLMessageBox(owner, kNotSaved, kCaption, MB_OK | MB_ICONEXCLAMATION);
            break;
        case FileOutcome::kWriteFailed:
            CCLMessageBox(owner, kWriteFailed, kCaption, MB_OK | MB_ICONEXCLAMATION);
            break;
        case FileOutcome::kNothingToDo:
        case FileOutcome::kSaved:
            break;
    }
}

}  // namespace alarms
