// The alarm dialog DLG_VIEWALARM (SHOWALARMPROC): the time and notice of the alarm that fired.
#include <string>

#include "alarms/alarm_dialogs.h"
#include "alarms/alarm_time.h"
#include "calendar/regional.h"
#include "common/dialog_conventions.h"
#include "resources/alarms_names.h"

namespace {

constexpr GuardedDialog kAlarmDialog{"DLG_VIEWALARM", GuardSlot::Three};

}  // namespace

BOOL SHOWALARMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const auto slot = static_cast<int>(lParam);
            if (!alarms::IsSlot(slot)) return TRUE;
            const AlarmRecord& alarm = alarms::Slot(slot);
            const RegionalSettings& regional = Regional();
            SetDlgItemText(
                dialog, DLG_VIEWALARM_TIME,
                alarms::AlarmTimeText(alarm.time, regional.clock24, regional.timeSeparator)
                    .c_str());
            SetDlgItemText(dialog, DLG_VIEWALARM_NOTICE, std::string(alarm.Notice()).c_str());
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == kCommandOk || LOWORD(wParam) == kCommandCancel) {
                EndDialog(dialog, LOWORD(wParam) == kCommandOk ? 1 : 0);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

namespace alarms {

int ShowAlarmDialog(HWND owner, int slot) {
    if (GuardSlotTaken(kAlarmDialog.Slot())) return 0;
    const int result = OpenGuardedDialog(kAlarmDialog, owner, SHOWALARMPROC, slot);
    CloseDesktopNotification(AlarmNotificationTag(slot));
    return result;
}

}  // namespace alarms
