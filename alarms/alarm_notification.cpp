// The desktop notification of an alarm that fires, with its actions, and the answers to it.
#include <algorithm>
#include <array>
#include <string>

#include "alarms/alarm_dialogs.h"
#include "alarms/alarm_time.h"
#include "alarms/alarms.h"
#include "calendar/regional.h"
#include "common/dialog_conventions.h"

namespace alarms {
namespace {

// The actions in the order the notification lists them; an answer is an index into the list.
enum AlarmAction : LPARAM { kShowAlarm, kSnoozeAlarm, kDismissAlarm, kAlarmActionCount };
constexpr std::array<NOTIFYACTION, kAlarmActionCount> kAlarmActions{{
    {NOTIFY_DEFAULT_ACTION, "Show"},
    {"snooze", "Snooze"},
    {"dismiss", "Dismiss"},
}};

// What each action is to the open dialog: the command of its button (0: bring it to the front).
constexpr std::array<int, kAlarmActionCount> kDialogCommand{0, DLG_VIEWALARM_SNOOZE, kCommandOk};

// The action to the firing whose notification was answered without its dialog (the guard slot
// was taken when it fired). The click on the notification opens the dialog now, when the guard
// slot is free; else it brings the main window to the front.
void AnswerWithoutDialog(HWND mainWindow, const Firing& firing, AlarmAction action) {
    if (action == kShowAlarm) {
        BringWindowToTop(mainWindow);
        if (!AlarmDialogSlotTaken() && ShowAlarmDialog(mainWindow, firing) == kAlarmSnoozed) {
            Snooze(firing);
        }
        return;
    }
    ForgetNotification(firing.tag);
    CloseDesktopNotification(firing.tag);
    if (action == kSnoozeAlarm) Snooze(firing);
}

}  // namespace

void NotifyFiring(HWND mainWindow, const Firing& firing) {
    auto& notified = Alarms().notified;
    std::erase_if(notified, [&](const Firing& f) { return f.tag == firing.tag; });
    notified.push_back(firing);
    NotifyDesktopNotificationAnswers(mainWindow, kAlarmNotificationMessage);
    const RegionalSettings& regional = Regional();
    const std::string time =
        AlarmTimeText(firing.alarm.time, regional.clock24, regional.timeSeparator);
    ShowDesktopNotificationWithActions(firing.tag, time.c_str(),
                                       std::string(firing.alarm.Notice()).c_str(),
                                       kAlarmActions.data(), kAlarmActions.size());
}

void ForgetNotification(UINT tag) {
    std::erase_if(Alarms().notified, [&](const Firing& f) { return f.tag == tag; });
}

void AnswerNotification(HWND mainWindow, UINT tag, LPARAM answer) {
    if (answer == NOTIFY_CLOSED) {
        ForgetNotification(tag);
        return;
    }
    if (answer < 0 || answer >= kAlarmActionCount) return;
    const auto action = static_cast<AlarmAction>(answer);
    const AlarmState& state = Alarms();
    if (state.openAlarm != nullptr && state.openAlarmTag == tag) {
        if (const int command = kDialogCommand.at(static_cast<std::size_t>(action))) {
            SendMessage(state.openAlarm, WM_COMMAND, static_cast<WPARAM>(command), 0);
        } else {
            BringWindowToTop(state.openAlarm);
        }
        return;
    }
    const auto it =
        std::ranges::find_if(state.notified, [&](const Firing& f) { return f.tag == tag; });
    if (it == state.notified.end()) return;  // answered already, or replaced
    const Firing firing = *it;
    AnswerWithoutDialog(mainWindow, firing, action);
}

}  // namespace alarms

void AlarmNotificationAnswered(HWND mainWindow, WPARAM tag, LPARAM answer) {
    alarms::AnswerNotification(mainWindow, static_cast<UINT>(tag), answer);
}
