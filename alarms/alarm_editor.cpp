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
#include "resources/alarms_names.h"

namespace {

// The editor has its own slot, Two, because the alarm list opens it while still holding slot One.
constexpr GuardedDialog kEditorDialog{"DLG_EDITTIME", GuardSlot::Two};

// Two digits each, used both to limit typing and to size the read at OK, so the 12-hour fields
// give at most 99 and 99.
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

// A mode without an entry falls back to index 2, the texts for adding an alarm, so the order of
// kModeTexts matters.
const ModeTexts& TextsOf(WORD mode) {
    for (const ModeTexts& texts : kModeTexts)
        if (texts.mode == mode) return texts;
    return kModeTexts[2];
}

// Every control that can be changed, for the view mode.
constexpr std::array kChangeable{
    DLG_EDITTIME_NOTICE,      DLG_EDITTIME_HOURS,      DLG_EDITTIME_HOUR,
    DLG_EDITTIME_COLON,       DLG_EDITTIME_MINUTE,     DLG_EDITTIME_AM,
    DLG_EDITTIME_PM,          DLG_EDITTIME_DISK,       DLG_EDITTIME_MEMORY,
    DLG_EDITTIME_HOURS_LABEL, DLG_EDITTIME_HOURS_UNIT, DLG_EDITTIME_TWELVE_HOUR_LABEL};

// The buffer and the count passed both include the closing zero byte: with limit 2, three bytes
// for two characters. GetDlgItemText returns the length without that zero, so the resize cuts the
// rest; an empty field gives an empty string.
std::string FieldText(HWND dialog, int id, int limit) {
    std::string text(static_cast<std::size_t>(limit) + 1, '\0');
    const UINT length = GetDlgItemText(dialog, id, text.data(), limit + 1);
    text.resize(length);
    return text;
}

void Enable(HWND dialog, int id, bool on) {
    EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

// Both buttons are set on each call, so exactly one of the pair is marked afterwards whatever was
// marked before.
void MarkOneOf(HWND dialog, int first, int second, bool firstMarked) {
    CheckDlgButton(dialog, first, firstMarked ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, second, firstMarked ? BST_UNCHECKED : BST_CHECKED);
}

// A blank alarm (time -1, after a deletion) shows empty time fields.
bool HasTime(int time) {
    return time >= 0;
}

// Fills the controls from the current alarm, which the caller must have set before the dialog
// opens. The enabling at the end goes from general to specific: first the group of the time
// format, then what the mode forbids.
void ShowAlarm(HWND dialog) {
    const AlarmRecord& alarm = alarms::Alarms().current;
    const int time = alarm.time;
    SetWindowText(dialog, TextsOf(GetDialogMode()).caption);
    // EM_LIMITTEXT bounds what the user can type. The limits equal those TakeAlarm reads with, so
    // nothing typed is cut off at OK.
    SendDlgItemMessage(dialog, DLG_EDITTIME_NOTICE, EM_LIMITTEXT, alarms::kAlarmNoticeLength, 0);
    SendDlgItemMessage(dialog, DLG_EDITTIME_HOURS, EM_LIMITTEXT, alarms::kTime24FieldLength, 0);
    SendDlgItemMessage(dialog, DLG_EDITTIME_HOUR, EM_LIMITTEXT, kHourLimit, 0);
    SendDlgItemMessage(dialog, DLG_EDITTIME_MINUTE, EM_LIMITTEXT, kMinuteLimit, 0);
    SetDlgItemText(dialog, DLG_EDITTIME_NOTICE, std::string(alarm.Notice()).c_str());
    const bool clock24 = Regional().clock24;
    if (clock24) {
        if (HasTime(time))
            SetDlgItemText(dialog, DLG_EDITTIME_HOURS, alarms::Time24FieldText(time).c_str());
    } else {
        if (HasTime(time)) {
            SetDlgItemText(dialog, DLG_EDITTIME_HOUR, alarms::Hour12FieldText(time).c_str());
            SetDlgItemText(dialog, DLG_EDITTIME_MINUTE, alarms::MinuteFieldText(time).c_str());
        }
        // Without a time the expression is true, so a blank alarm starts with AM marked and one of
        // the two is set even if the user touches neither.
        MarkOneOf(dialog, DLG_EDITTIME_AM, DLG_EDITTIME_PM, !(HasTime(time) && alarms::IsPm(time)));
    }
    // Only the group of the format in use accepts input; it is also the group TakeAlarm reads.
    for (const int id : {DLG_EDITTIME_HOUR, DLG_EDITTIME_COLON, DLG_EDITTIME_MINUTE,
                         DLG_EDITTIME_TWELVE_HOUR_LABEL, DLG_EDITTIME_AM, DLG_EDITTIME_PM})
        Enable(dialog, id, !clock24);
    for (const int id : {DLG_EDITTIME_HOURS, DLG_EDITTIME_HOURS_LABEL, DLG_EDITTIME_HOURS_UNIT})
        Enable(dialog, id, clock24);
    MarkOneOf(dialog, DLG_EDITTIME_DISK, DLG_EDITTIME_MEMORY, alarm.onDisk != 0);
    // Viewing and deleting only look at the alarm: nothing in it can be changed.
    const WORD mode = GetDialogMode();
    // This has to follow the two loops above, which would otherwise enable the time fields again.
    if (mode == kModeViewAlarms || mode == kModeDeleteAlarms) {
        for (const int id : kChangeable) Enable(dialog, id, false);
    }
    if (mode == kModeViewAlarms) Enable(dialog, kCommandOk, false);
}

// OK: the current alarm made blank, then filled from the fields.
void TakeAlarm(HWND dialog) {
    AlarmRecord& alarm = alarms::Alarms().current;
    // Blanking also resets the used and fired flags and the file record to -1. The dialog has no
    // fields for these, so the code that stores the alarm has to set them: an edited alarm gets
    // its old file record back from its slot.
    alarm = alarms::BlankAlarm();
    alarm.SetNotice(FieldText(dialog, DLG_EDITTIME_NOTICE, alarms::kAlarmNoticeLength));
    alarm.onDisk = IsDlgButtonChecked(dialog, DLG_EDITTIME_DISK) == BST_CHECKED ? 1 : 0;
    int time = 0;
    if (Regional().clock24) {
        time = alarms::TimeFrom24HourField(
            FieldText(dialog, DLG_EDITTIME_HOURS, alarms::kTime24FieldLength));
    } else {
        time = alarms::TimeFrom12HourFields(
            FieldText(dialog, DLG_EDITTIME_HOUR, kHourLimit),
            FieldText(dialog, DLG_EDITTIME_MINUTE, kMinuteLimit),
            IsDlgButtonChecked(dialog, DLG_EDITTIME_PM) == BST_CHECKED);
    }
    // The largest value, 6039, fits the 16-bit field, so the cast loses nothing.
    alarm.time = static_cast<std::int16_t>(time);  // at most 99 * 60 + 99
}

}  // namespace

// The current alarm changes only on OK; Cancel leaves it as it was when the dialog opened. The
// mode is read from GetDialogMode at each use, not kept here.
BOOL EDITTIMEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            ShowAlarm(dialog);
            // TRUE lets the dialog manager give the focus to the first control that can take it;
            // FALSE keeps the focus set here.
            if (GetDialogMode() != kModeViewAlarms) return TRUE;
            SetFocus(GetDlgItem(dialog, kCommandCancel));  // nothing else can take it
            return FALSE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case DLG_EDITTIME_AM:
                case DLG_EDITTIME_PM:
                    // The clicked button is the one to mark: a click on PM makes the comparison
                    // false, which marks PM and clears AM.
                    MarkOneOf(dialog, DLG_EDITTIME_AM, DLG_EDITTIME_PM,
                              LOWORD(wParam) == DLG_EDITTIME_AM);
                    return TRUE;
                case DLG_EDITTIME_DISK:
                case DLG_EDITTIME_MEMORY:
                    MarkOneOf(dialog, DLG_EDITTIME_DISK, DLG_EDITTIME_MEMORY,
                              LOWORD(wParam) == DLG_EDITTIME_DISK);
                    return TRUE;
                case kCommandOk:
                    // A second barrier besides the disabled button: an OK command that still
                    // arrives in view mode neither closes the dialog nor touches the current
                    // alarm.
                    if (GetDialogMode() == kModeViewAlarms) return TRUE;
                    // The fields must be read before the dialog ends, while its controls still
                    // exist.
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

// Any result other than 1, such as the -1 of a dialog that could not be created, becomes 0.
// ChooseLine tests the result as a plain yes or no and would otherwise store an edit nobody
// confirmed.
int AlarmEditorDialog(HWND owner) {
    return OpenGuardedDialog(kEditorDialog, owner, EDITTIMEPROC) == 1 ? 1 : 0;
}

}  // namespace alarms
