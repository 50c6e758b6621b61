#include "alarms/alarms_commands.h"

#include "alarms/alarm_dialogs.h"
#include "alarms/alarm_table.h"
#include "common/dialog_conventions.h"
#include "common/options.h"

namespace alarms {
namespace {

UINT GrayedIf(bool off) {
    return MF_BYCOMMAND | (off ? MF_GRAYED : MF_ENABLED);
}

void RefreshAttached(HWND hwnd) {
    if (HMENU bar = GetMenu(hwnd)) RefreshAlarmItems(bar);
}

void OpenList(HWND hwnd, WORD mode) {
    SetDialogMode(mode);
    AlarmListDialog(hwnd);
}

}  // namespace

void HourToneCommand(HWND hwnd) {
    if (HourToneDialog(hwnd)) SaveChimeOptions(hwnd);
}

void AddAlarmCommand(HWND hwnd) {
    SetDialogMode(kModeAddAlarm);
    // The editor starts from the current alarm, so each new alarm starts from the one before.
    while (CountInUse() < kAlarmSlots && AlarmEditorDialog(hwnd)) {
        // Starts afresh for each alarm, so a report concerns only the one just stored. A failed
        // save does not end the loop.
        FileOutcome outcome = FileOutcome::kNothingToDo;
        StoreNewAlarm(outcome);
        ReportFileOutcome(hwnd, outcome);
    }
    RefreshAttached(hwnd);
}

void DeleteAlarmCommand(HWND hwnd) {
    OpenList(hwnd, kModeDeleteAlarms);
    RefreshAttached(hwnd);
}

void EditAlarmCommand(HWND hwnd) {
    OpenList(hwnd, kModeEditAlarms);
}

void ViewAlarmCommand(HWND hwnd) {
    OpenList(hwnd, kModeViewAlarms);
}

void RefreshAlarmItems(HMENU bar) {
    const int inUse = CountInUse();
    for (WORD item : {CM_EDIT_ALARM, CM_DELETE_ALARM, CM_VIEW_ALARM})
        EnableMenuItem(bar, item, GrayedIf(inUse == 0));
    EnableMenuItem(bar, CM_ADD_ALARM, GrayedIf(inUse >= kAlarmSlots));
}

}  // namespace alarms
