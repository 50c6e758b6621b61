// The Weekly+ entry dialog DLG_WEEKLY (WEEKLYPROC): notice, type, location or movement, weekday
// and appears early. The radio buttons and the check box are set by the program.
#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "calendar/today.h"
#include "common/dialog_conventions.h"
#include "recurring/recurring_help.h"
#include "recurring/weekly_dialogs.h"
#include "recurring/weekly_file.h"
#include "recurring/weekly_rule.h"
#include "resources/recurring_names.h"

namespace {

using namespace recurring;

// The list dialog holds GuardSlot::One while it opens this one, so this dialog needs a slot of its
// own.
constexpr GuardedDialog kWeeklyEntry{"DLG_WEEKLY", GuardSlot::Two};

constexpr std::array kTypeRadios = {DLG_WEEKLY_STATIONARY, DLG_WEEKLY_MOVING};
// Sunday to Saturday.
constexpr std::array kWeekdayRadios = {
    DLG_WEEKLY_SUNDAY,   DLG_WEEKLY_MONDAY, DLG_WEEKLY_TUESDAY, DLG_WEEKLY_WEDNESDAY,
    DLG_WEEKLY_THURSDAY, DLG_WEEKLY_FRIDAY, DLG_WEEKLY_SATURDAY};
// First, 2nd, 3rd, 4th and Last Week.
constexpr std::array kLocationRadios = {DLG_WEEKLY_FIRST_WEEK, DLG_WEEKLY_SECOND_WEEK,
                                        DLG_WEEKLY_THIRD_WEEK, DLG_WEEKLY_FOURTH_WEEK,
                                        DLG_WEEKLY_LAST_WEEK};
// 2, 3 and 4 weeks; one week has no radio.
constexpr std::array kMovementRadios = {DLG_WEEKLY_TWO_WEEKS, DLG_WEEKLY_THREE_WEEKS,
                                        DLG_WEEKLY_FOUR_WEEKS};
// The labels of the notice, the type and the weekday groups.
constexpr std::array kOtherControls = {DLG_WEEKLY_NOTICE,         DLG_WEEKLY_APPEARS_EARLY,
                                       DLG_WEEKLY_LOCATION_LABEL, DLG_WEEKLY_MOVEMENT_LABEL,
                                       DLG_WEEKLY_NOTICE_LABEL,   DLG_WEEKLY_TYPE_LABEL,
                                       DLG_WEEKLY_WEEKDAY_LABEL};

bool In(std::span<const int> group, int id) {
    return std::ranges::find(group, id) != group.end();
}

void Clear(HWND dialog, std::span<const int> group) {
    for (int id : group) CheckDlgButton(dialog, id, BST_UNCHECKED);
}

// Clearing the whole group first keeps at most one of its radios marked.
void Mark(HWND dialog, std::span<const int> group, int id) {
    Clear(dialog, group);
    CheckDlgButton(dialog, id, BST_CHECKED);
}

bool Marked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// The index of the marked radio of a group, or -1.
int MarkedIndex(HWND dialog, std::span<const int> group) {
    for (std::size_t i = 0; i < group.size(); ++i)
        if (Marked(dialog, group[i])) return static_cast<int>(i);
    // Nothing marked is a valid state for the movements, where it stands for one week; Confirm
    // turns -1 into a default for each group.
    return -1;
}

void Enable(HWND dialog, std::span<const int> group, bool on) {
    for (int id : group) EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE);
}

// Stationary enables the locations, Moving the movements; the other group goes grey.
void EnableGroupOf(HWND dialog, bool stationary) {
    Enable(dialog, kLocationRadios, stationary);
    EnableWindow(GetDlgItem(dialog, DLG_WEEKLY_LOCATION_LABEL), stationary ? TRUE : FALSE);
    Enable(dialog, kMovementRadios, !stationary);
    EnableWindow(GetDlgItem(dialog, DLG_WEEKLY_MOVEMENT_LABEL), stationary ? FALSE : TRUE);
}

recurring::Keyword ModeHelpKeyword() {
    switch (GetDialogMode()) {
        case kModeAdd:
            return "Add Weekly";
        case kModeDelete:
            return "Delete Weekly";
        default:
            return "Edit Weekly";
    }
}

// Stored values outside their range still give a usable display: location 0 or 9 shows as First
// Week, and weekday 7 or -1 as Saturday.
void ShowRecord(HWND dialog, const WeeklyRecord& r) {
    const bool stationary = r.Stationary();
    Mark(dialog, kTypeRadios, stationary ? DLG_WEEKLY_STATIONARY : DLG_WEEKLY_MOVING);
    EnableGroupOf(dialog, stationary);
    if (stationary) {
        const int location = r.location >= 2 && r.location <= kLastWeek ? r.location : kFirstWeek;
        Mark(dialog, kLocationRadios, kLocationRadios[static_cast<std::size_t>(location - 1)]);
    } else if (r.movement >= 2 && r.movement <= kMostWeeks) {
        // Radios start at two weeks, so movement 3 marks index 1. Movement 1 or an out-of-range
        // value marks none, and Confirm reads that back as one week.
        Mark(dialog, kMovementRadios, kMovementRadios[static_cast<std::size_t>(r.movement - 2)]);
    }
    const int weekday = r.weekday >= kSunday && r.weekday < kSaturday ? r.weekday : kSaturday;
    Mark(dialog, kWeekdayRadios, kWeekdayRadios[static_cast<std::size_t>(weekday)]);
    SetDlgItemText(dialog, DLG_WEEKLY_NOTICE, std::string(r.Notice()).c_str());
}

// Fills the controls from CurrentWeekly for edit and delete, so the caller must have loaded the
// event before opening the dialog.
void Init(HWND dialog) {
    const WeeklyRecord& r = CurrentWeekly();
    const WORD mode = GetDialogMode();
    Clear(dialog, kWeekdayRadios);
    Clear(dialog, kMovementRadios);
    Clear(dialog, kTypeRadios);
    CheckDlgButton(dialog, DLG_WEEKLY_APPEARS_EARLY, r.appearsEarly ? BST_CHECKED : BST_UNCHECKED);
    if (mode == kModeAdd) {
        SetWindowText(dialog, "Add New Weekly+ Event");
        Mark(dialog, kWeekdayRadios, kWeekdayRadios[kSunday]);
        Mark(dialog, kLocationRadios, kLocationRadios[0]);
        Mark(dialog, kTypeRadios, DLG_WEEKLY_STATIONARY);
        EnableGroupOf(dialog, true);
        SetDlgItemText(dialog, DLG_WEEKLY_NOTICE, "");
    } else {
        ShowRecord(dialog, r);
        if (mode == kModeDelete) {
            SetWindowText(dialog, "Delete Weekly+ Event");
            // Only looked at and confirmed: everything but the three buttons is grey.
            for (const auto& group :
                 {std::span<const int>(kTypeRadios), std::span<const int>(kWeekdayRadios),
                  std::span<const int>(kLocationRadios), std::span<const int>(kMovementRadios),
                  std::span<const int>(kOtherControls)}) {
                // This has to follow ShowRecord, whose EnableGroupOf switches one of the two
                // groups on again.
                Enable(dialog, group, false);
            }
        } else {
            SetWindowText(dialog, "Edit Weekly+ Event");
        }
    }
    // Thirty characters leave room for the closing zero byte in the 31-byte notice field.
    SendDlgItemMessage(dialog, DLG_WEEKLY_NOTICE, EM_LIMITTEXT, kWeeklyNoticeLength, 0);
}

void TypeClicked(HWND dialog, int id) {
    // A click on the type already chosen changes nothing. On a real change only the type radios
    // are re-marked, so the choice in the group going grey survives and is back when the user
    // returns to that type.
    if (Marked(dialog, id)) return;
    Mark(dialog, kTypeRadios, id);
    EnableGroupOf(dialog, id == DLG_WEEKLY_STATIONARY);
}

// The record as the dialog shows it, placed on its first occurrence from today.
void Confirm(HWND dialog) {
    // Starting from a blank record leaves the field of the unused type at 0: a Moving event has
    // location 0, a Stationary one movement 0.
    WeeklyRecord r = BlankWeekly();
    r.appearsEarly = Marked(dialog, DLG_WEEKLY_APPEARS_EARLY) ? 1 : 0;
    std::array<char, kWeeklyNoticeWidth> notice{};
    // The size passed counts the closing zero byte, so at most 30 characters arrive.
    GetDlgItemText(dialog, DLG_WEEKLY_NOTICE, notice.data(), static_cast<int>(notice.size()));
    r.SetNotice(notice.data());
    if (Marked(dialog, DLG_WEEKLY_MOVING)) {
        r.kind = kMovingKind;
        const int marked = MarkedIndex(dialog, kMovementRadios);
        // The first radio means two weeks: index 1 gives 3, and no mark gives 1.
        r.movement = static_cast<std::int16_t>(marked < 0 ? kFewestWeeks : marked + 2);
    } else {
        r.kind = kStationaryKind;
        const int marked = MarkedIndex(dialog, kLocationRadios);
        // Index 0 is the first week and index 4 gives 5, the last week.
        r.location = static_cast<std::int16_t>(marked < 0 ? kFirstWeek : marked + 1);
    }
    const int weekday = MarkedIndex(dialog, kWeekdayRadios);
    r.weekday = static_cast<std::int16_t>(weekday < 0 ? 1 : weekday);
    // Type, weekday and location or movement must be set by now, because the date rule reads them.
    // With today a Monday, a Moving event for Wednesday every 2 weeks lands on the second
    // Wednesday, nine days on. The call also sets the in-use mark.
    PlaceEntered(r, Today());
    // CurrentWeekly changes only here, so leaving by Cancel keeps the record as it was loaded.
    CurrentWeekly() = r;
}

BOOL WEEKLYPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            Init(dialog);
            return TRUE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            const bool clicked = HIWORD(wParam) == BN_CLICKED;
            // Notifications such as EN_CHANGE from the notice field stop here; otherwise they
            // would reach the standard button handling below.
            if (!clicked && id != IDOK && id != IDCANCEL && id != IDHELP) return FALSE;
            if (In(kWeekdayRadios, id)) {
                Mark(dialog, kWeekdayRadios, id);
            } else if (In(kLocationRadios, id)) {
                Mark(dialog, kLocationRadios, id);
            } else if (In(kMovementRadios, id)) {
                Mark(dialog, kMovementRadios, id);
            } else if (In(kTypeRadios, id)) {
                TypeClicked(dialog, id);
            } else if (id == DLG_WEEKLY_APPEARS_EARLY) {
                // The new state is the opposite of the one shown, as the program does the toggling
                // itself.
                CheckDlgButton(dialog, id, Marked(dialog, id) ? BST_UNCHECKED : BST_CHECKED);
            } else {
                // The controls are read before the button is handled, so CurrentWeekly is ready
                // when the opener returns 1. A confirmed delete passes here too, but DeleteWeekly
                // then blanks the record anyway.
                if (id == IDOK) Confirm(dialog);
                return HandleStandardButtons(dialog, id, ModeHelpKeyword());
            }
            return TRUE;
        }
        default:
            return FALSE;
    }
}

}  // namespace

// The dialog never touches the file. The caller sets the dialog mode first, and after a 1 it
// stores the result itself, as the list does with WriteWeekly or DeleteWeekly.
int WeeklyEntryDialog(HWND owner) {
    return OpenGuardedDialog(kWeeklyEntry, owner, WEEKLYPROC);
}
