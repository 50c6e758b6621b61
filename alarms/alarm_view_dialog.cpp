// The alarm dialog DLG_VIEWALARM (SHOWALARMPROC): the time and notice of the alarm that fired,
// OK, and Snooze, which puts the alarm off.
#include <string>

#include "alarms/alarm_dialogs.h"
#include "alarms/alarm_time.h"
#include "calendar/regional.h"
#include "common/dialog_conventions.h"

namespace {

constexpr GuardedDialog kAlarmDialog{"DLG_VIEWALARM", GuardSlot::Three};

}  // namespace

BOOL SHOWALARMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const auto* firing = reinterpret_cast<const alarms::Firing*>(lParam);
            if (firing == nullptr) return TRUE;
            const AlarmRecord& alarm = firing->alarm;
            const RegionalSettings& regional = Regional();
            SetDlgItemText(
                dialog, DLG_VIEWALARM_TIME,
                alarms::AlarmTimeText(alarm.time, regional.clock24, regional.timeSeparator)
                    .c_str());
            SetDlgItemText(dialog, DLG_VIEWALARM_NOTICE, std::string(alarm.Notice()).c_str());
            alarms::Alarms().openAlarm = dialog;
            alarms::Alarms().openAlarmTag = firing->tag;
            return TRUE;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kCommandOk:
                    EndDialog(dialog, 1);
                    return TRUE;
                case kCommandCancel:
                    EndDialog(dialog, 0);
                    return TRUE;
                case DLG_VIEWALARM_SNOOZE:
                    EndDialog(dialog, alarms::kAlarmSnoozed);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

namespace alarms {

bool AlarmDialogSlotTaken() {
    return GuardSlotTaken(kAlarmDialog.Slot()) != FALSE;
}

int ShowAlarmDialog(HWND owner, const Firing& firing) {
    if (AlarmDialogSlotTaken()) return 0;
    const int result =
        OpenGuardedDialog(kAlarmDialog, owner, SHOWALARMPROC, reinterpret_cast<LPARAM>(&firing));
    Alarms().openAlarm = nullptr;
    ForgetNotification(firing.tag);
    CloseDesktopNotification(firing.tag);
    return result;
}

}  // namespace alarms
