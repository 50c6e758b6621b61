// The alarm editor DLG_EDITTIME (EDITTIMEPROC): the notice, the time in the regional format's
// group (24-hour field or hour, minutes and AM/PM) and the location, for viewing, editing,
// adding or deleting an alarm.
#include <array>
#include <string>

#include "alarms/alarm_dialogs.h"
#include "alarms/alarm_time.h"
#include "alarms/alarms_help.h"
#include "calendar/regional.h"
#include "common/dialog_conventions.h"

namespace {

constexpr GuardedDialog kEditorDialog{"DLG_EDITTIME", GuardSlot::Two};

constexpr int kNoticeField = 101;
constexpr int kHoursField = 102;  // the 24-hour field
constexpr int kHourField = 103;
constexpr int kColonText = 104;
constexpr int kMinuteField = 105;
constexpr int kAmRadio = 106;
constexpr int kPmRadio = 107;
constexpr int kDiskRadio = 108;
constexpr int kMemoryRadio = 109;
constexpr int kHoursLabel = 110;
constexpr int kHoursUnitText = 111;
constexpr int kTwelveHourLabel = 112;

constexpr int kHourLimit = 2;
constexpr int kMinuteLimit = 2;

struct ModeTexts {
    WORD mode;
    const char* caption;
    alarms::Keyword helpKeyword;
};
constexpr std::array kModeTexts{
    ModeTexts{kModeViewAlarms, "View Alarm Entry", "View Alarm"},
    ModeTexts{kModeEditAlarms, "Edit Alarm Entry", "Edit Alarm"},
    ModeTexts{kModeAddAlarm, "Make New Alarm Entry", "Add Alarm"},
    ModeTexts{kModeDeleteAlarms, "Delete Alarm Entry", "Delete Alarm"},
};

const ModeTexts& TextsOf(WORD mode) {
    for (const ModeTexts& texts : kModeTexts)
        if (texts.mode == mode) return texts;
    return kModeTexts[2];
}

// Every control that can be changed, for the view mode.
constexpr std::array kChangeable{kNoticeField, kHoursField, kHourField,     kColonText,
                                 kMinuteField, kAmRadio,    kPmRadio,       kDiskRadio,
                                 kMemoryRadio, kHoursLabel, kHoursUnitText, kTwelveHourLabel};

std::string FieldText(HWND dialog, int id, int limit) {
    std::string text(static_cast<std::size_t>(limit) + 1, '\0');
    const UINT length = GetDlgItemText(dialog, id, text.data(), limit + 1);
    text.resize(length);
    return text;
}

void Enable(HWND dialog, int id, bool on) {
    EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

void MarkOneOf(HWND dialog, int first, int second, bool firstMarked) {
    CheckDlgButton(dialog, first, firstMarked ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, second, firstMarked ? BST_UNCHECKED : BST_CHECKED);
}

// A blank alarm (time -1, after a deletion) shows empty time fields.
bool HasTime(int time) {
    return time >= 0;
}

void ShowAlarm(HWND dialog) {
    const AlarmRecord& alarm = alarms::Alarms().current;
    const int time = alarm.time;
    SetWindowText(dialog, TextsOf(GetDialogMode()).caption);
    SendDlgItemMessage(dialog, kNoticeField, EM_LIMITTEXT, alarms::kAlarmNoticeLength, 0);
    SendDlgItemMessage(dialog, kHoursField, EM_LIMITTEXT, alarms::kTime24FieldLength, 0);
    SendDlgItemMessage(dialog, kHourField, EM_LIMITTEXT, kHourLimit, 0);
    SendDlgItemMessage(dialog, kMinuteField, EM_LIMITTEXT, kMinuteLimit, 0);
    SetDlgItemText(dialog, kNoticeField, std::string(alarm.Notice()).c_str());
    const bool clock24 = Regional().clock24;
    if (clock24) {
        if (HasTime(time))
            SetDlgItemText(dialog, kHoursField, alarms::Time24FieldText(time).c_str());
    } else {
        if (HasTime(time)) {
            SetDlgItemText(dialog, kHourField, alarms::Hour12FieldText(time).c_str());
            SetDlgItemText(dialog, kMinuteField, alarms::MinuteFieldText(time).c_str());
        }
        MarkOneOf(dialog, kAmRadio, kPmRadio, !(HasTime(time) && alarms::IsPm(time)));
    }
    for (const int id :
         {kHourField, kColonText, kMinuteField, kTwelveHourLabel, kAmRadio, kPmRadio})
        Enable(dialog, id, !clock24);
    for (const int id : {kHoursField, kHoursLabel, kHoursUnitText}) Enable(dialog, id, clock24);
    MarkOneOf(dialog, kDiskRadio, kMemoryRadio, alarm.onDisk != 0);
    if (GetDialogMode() == kModeViewAlarms) {
        for (const int id : kChangeable) Enable(dialog, id, false);
        Enable(dialog, kCommandOk, false);
    }
}

// OK: the current alarm made blank, then filled from the fields.
void TakeAlarm(HWND dialog) {
    AlarmRecord& alarm = alarms::Alarms().current;
    alarm = alarms::BlankAlarm();
    alarm.SetNotice(FieldText(dialog, kNoticeField, alarms::kAlarmNoticeLength));
    alarm.onDisk = IsDlgButtonChecked(dialog, kDiskRadio) == BST_CHECKED ? 1 : 0;
    int time = 0;
    if (Regional().clock24) {
        time =
            alarms::TimeFrom24HourField(FieldText(dialog, kHoursField, alarms::kTime24FieldLength));
    } else {
        time = alarms::TimeFrom12HourFields(FieldText(dialog, kHourField, kHourLimit),
                                            FieldText(dialog, kMinuteField, kMinuteLimit),
                                            IsDlgButtonChecked(dialog, kPmRadio) == BST_CHECKED);
    }
    alarm.time = static_cast<std::int16_t>(time);  // at most 99 * 60 + 99
}

}  // namespace

BOOL EDITTIMEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            ShowAlarm(dialog);
            if (GetDialogMode() != kModeViewAlarms) return TRUE;
            SetFocus(GetDlgItem(dialog, kCommandCancel));  // nothing else can take it
            return FALSE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kAmRadio:
                case kPmRadio:
                    MarkOneOf(dialog, kAmRadio, kPmRadio, LOWORD(wParam) == kAmRadio);
                    return TRUE;
                case kDiskRadio:
                case kMemoryRadio:
                    MarkOneOf(dialog, kDiskRadio, kMemoryRadio, LOWORD(wParam) == kDiskRadio);
                    return TRUE;
                case kCommandOk:
                    if (GetDialogMode() == kModeViewAlarms) return TRUE;
                    TakeAlarm(dialog);
                    EndDialogClosingHelp(dialog, 1);
                    return TRUE;
                case kCommandCancel:
                    EndDialogClosingHelp(dialog, 0);
                    return TRUE;
                case kCommandHelp:
                    OpenHelp(TextsOf(GetDialogMode()).helpKeyword, dialog);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

namespace alarms {

int AlarmEditorDialog(HWND owner) {
    return OpenGuardedDialog(kEditorDialog, owner, EDITTIMEPROC) == 1 ? 1 : 0;
}

}  // namespace alarms
