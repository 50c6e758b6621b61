// The weekend dialog DLG_WEEKEND (WEEKENDPROC): one check box a weekday, Monday first; the
// program sets and clears them on a working copy that OK makes the weekend days.
#include <array>

#include "calendar/date_types.h"
#include "calview/calendar_dialogs.h"
#include "common/dialog_conventions.h"
#include "common/options.h"
#include "resources/calendar_names.h"

namespace {

// Edits the weekend days on a working copy kept apart from the options. WM_INITDIALOG loads the
// copy and draws the seven boxes, each click flips one entry and redraws its box, and OK copies
// the whole set back. Cancel drops the changes. The result reaches the options in memory only;
// nothing is written to vog.ini here.
constexpr GuardedDialog kWeekendDialog{"DLG_WEEKEND", GuardSlot::Four};

using WeekendSet = std::array<WORD, kDaysPerWeek>;

WeekendSet& Working() {
    static WeekendSet working{};
    return working;
}

// Monday to Saturday are boxes 101 to 106, Sunday is 107.
int BoxOf(int weekday) {
    return weekday == kSunday ? DLG_WEEKEND_SUNDAY : DLG_WEEKEND_MONDAY + weekday - 1;
}
// Inverse of BoxOf: box 103 gives 103 - 101 + 1 = 3, Wednesday, and BoxOf(3) gives 103 again. The
// result is an array index, so the box must lie in 101 to 107.
int WeekdayOf(int box) {
    return box == DLG_WEEKEND_SUNDAY ? kSunday : box - DLG_WEEKEND_MONDAY + 1;
}

void ShowDay(HWND dialog, int weekday) {
    const bool weekend = Working()[static_cast<std::size_t>(weekday)] != 0;
    CheckDlgButton(dialog, BoxOf(weekday), weekend ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

BOOL WEEKENDPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            Working() = Opt().weekend;
            for (int day = 0; day < kDaysPerWeek; ++day) ShowDay(dialog, day);
            return TRUE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id >= DLG_WEEKEND_MONDAY && id <= DLG_WEEKEND_SUNDAY) {
                WORD& flag = Working()[static_cast<std::size_t>(WeekdayOf(id))];
                // The flag, not the box, holds the state, so ShowDay must follow to bring the box
                // into line.
                flag = flag ? 0 : 1;
                ShowDay(dialog, WeekdayOf(id));
                return TRUE;
            }
            if (id == kCommandOk) {
                Opt().weekend = Working();
                EndDialogClosingHelp(dialog, 1);
                return TRUE;
            }
            if (id == kCommandCancel) {
                EndDialogClosingHelp(dialog, 0);
                return TRUE;
            }
            return FALSE;
        }
        default:
            return FALSE;
    }
}

namespace calview {

int WeekendDialog(HWND owner) {
    // 0 means either Cancel or that slot 4 was taken and no dialog opened.
    return OpenGuardedDialog(kWeekendDialog, owner, WEEKENDPROC) == 1 ? 1 : 0;
}

}  // namespace calview
