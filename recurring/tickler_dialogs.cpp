// One tickler shown for edit or delete (DLG_ONETICKLER, LISTONETICKLERPROC), its weekday
// (DLG_ONEWEEKDAY, ONEWEEKDAYPROC) and its text (DLG_TICKLEREDIT, ADDTICKLERPROC).
#include <array>
#include <string>

#include "common/dialog_conventions.h"
#include "common/shared_texts.h"
#include "recurring/recurring_help.h"
#include "recurring/reminder_lines.h"
#include "recurring/tickler_dialogs.h"
#include "resources/recurring_names.h"

namespace {

using namespace recurring;

// The three dialogs share one guard slot, so the commands open them in turn: an opener called
// while another still holds the slot gives 0.
constexpr GuardedDialog kOneTickler{"DLG_ONETICKLER", GuardSlot::One};
constexpr GuardedDialog kWeekday{"DLG_ONEWEEKDAY", GuardSlot::One};
constexpr GuardedDialog kTicklerText{"DLG_TICKLEREDIT", GuardSlot::One};

// The weekday boxes: Monday to Saturday, then Sunday.
struct WeekdayBox {
    int id;
    // 0 is Sunday and 6 Saturday, as the record stores it. The position in the table below is not
    // this number: Monday stands at index 0 with weekday 1.
    std::int16_t weekday;
};
constexpr std::array<WeekdayBox, kDaysPerWeek> kWeekdayBoxes{{{DLG_ONEWEEKDAY_MONDAY, 1},
                                                              {DLG_ONEWEEKDAY_TUESDAY, 2},
                                                              {DLG_ONEWEEKDAY_WEDNESDAY, 3},
                                                              {DLG_ONEWEEKDAY_THURSDAY, 4},
                                                              {DLG_ONEWEEKDAY_FRIDAY, 5},
                                                              {DLG_ONEWEEKDAY_SATURDAY, 6},
                                                              {DLG_ONEWEEKDAY_SUNDAY, 0}}};

// Null for an id that is no weekday box, which lets the weekday dialog pass OK and Cancel on to
// the button handling.
const WeekdayBox* BoxOf(int id) {
    for (const WeekdayBox& box : kWeekdayBoxes)
        if (box.id == id) return &box;
    return nullptr;
}

// Every box is written, so at most one ends up checked; a weekday outside 0 to 6, such as 7 for
// none, clears them all.
void CheckOnly(HWND dialog, int weekday) {
    for (const WeekdayBox& box : kWeekdayBoxes)
        CheckDlgButton(dialog, box.id, box.weekday == weekday ? BST_CHECKED : BST_UNCHECKED);
}

// ---- One tickler ------------------------------------------------------------------------------

BOOL LISTONETICKLERPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            const TicklerRecord& t = CurrentTickler();
            SetDlgItemText(dialog, DLG_ONETICKLER_WEEKDAY, TicklerWeekdayText(t.weekday));
            // A string_view promises no zero byte at its end, so a std::string copy supplies the
            // one the call needs.
            SetDlgItemText(dialog, DLG_ONETICKLER_TICKLER, std::string(t.Text()).c_str());
            SetDlgItemText(dialog, IDOK, GetDialogMode() == kModeDelete ? "Delete" : "Edit");
            SetDlgItemText(dialog, IDCANCEL, "Cancel");
            return TRUE;
        }
        case WM_COMMAND:
            return HandleStandardButtons(dialog, LOWORD(wParam), nullptr);
        default:
            return FALSE;
    }
}

// ---- Weekday ----------------------------------------------------------------------------------

BOOL ONEWEEKDAYPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    // A reference to the shared record: a choice takes effect at the click, not at OK, so Cancel
    // below has to overwrite it.
    TicklerRecord& t = CurrentTickler();
    switch (message) {
        case WM_INITDIALOG:
            CheckOnly(dialog, t.weekday);
            // Adding: nothing chosen yet, so nothing to confirm.
            EnableWindow(GetDlgItem(dialog, IDOK), t.weekday >= kSunday && t.weekday <= kSaturday);
            return TRUE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (const WeekdayBox* box = BoxOf(id)) {
                // A box that already reads as checked is left alone, so the day can be changed but
                // not cleared.
                if (IsDlgButtonChecked(dialog, id) == BST_UNCHECKED) {
                    CheckOnly(dialog, box->weekday);
                    t.weekday = box->weekday;
                    EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
                }
                return TRUE;
            }
            // Enter on the disabled OK confirms nothing.
            if (id == IDOK && !IsWindowEnabled(GetDlgItem(dialog, IDOK))) return TRUE;
            // The old weekday is lost here, but in memory only: the commands stop on a result
            // other than 1 and write nothing.
            if (id == IDCANCEL) t.weekday = kNoWeekday;
            return HandleStandardButtons(dialog, id, nullptr);
        }
        default:
            return FALSE;
    }
}

// ---- Text -------------------------------------------------------------------------------------

recurring::Keyword TextHelpKeyword() {
    if (GetDialogMode() == kModeAdd) return "Add Tickler";
    return "Edit Tickler";
}

// Save stores the text and Cancel empties the record before the shared button handling runs, so
// the caller finds CurrentTickler already settled when the dialog returns.
BOOL ADDTICKLERPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    TicklerRecord& t = CurrentTickler();
    switch (message) {
        case WM_INITDIALOG:
            SetWindowText(dialog, GetDialogMode() == kModeAdd ? "Add New Tickler" : "Edit Tickler");
            SetDlgItemText(dialog, DLG_TICKLEREDIT_WEEKDAY,
                           std::string(WeekdayName(t.weekday)).c_str());
            // 30 characters, which with the zero byte fill the 31-byte field.
            SendDlgItemMessage(dialog, DLG_TICKLEREDIT_TEXT, EM_LIMITTEXT, kTicklerTextLength, 0);
            SetDlgItemText(dialog, DLG_TICKLEREDIT_TEXT, std::string(t.Text()).c_str());
            SetDlgItemText(dialog, IDOK, "Save");
            SetFocus(GetDlgItem(dialog, DLG_TICKLEREDIT_TEXT));
            return FALSE;  // the focus is set
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id == IDOK) {
                // Starts all zero, so a control that yields nothing gives an empty text; an empty
                // text is stored like any other.
                std::array<char, kTicklerTextWidth> text{};
                GetDlgItemText(dialog, DLG_TICKLEREDIT_TEXT, text.data(),
                               static_cast<int>(text.size()));
                t.SetText(text.data());
            } else if (id == IDCANCEL) {
                // This drops the weekday as well, back to 7.
                t = TicklerRecord{};
            }
            return HandleStandardButtons(dialog, id, TextHelpKeyword());
        }
        default:
            return FALSE;
    }
}

}  // namespace

namespace recurring {

// Values out of range are caught before they index the name table: 7 gives "Error" here, where a
// list line shows blanks.
const char* TicklerWeekdayText(int weekday) {
    if (weekday < kSunday || weekday > kSaturday) return "Error";
    return shared_texts::kWeekdayNames[static_cast<std::size_t>(weekday)];
}

}  // namespace recurring

int OneTicklerDialog(HWND owner) {
    return OpenGuardedDialog(kOneTickler, owner, LISTONETICKLERPROC);
}

// A result of 0 has two causes: Cancel, which has set the weekday to 7, or a taken guard slot,
// which leaves it as it was.
int WeekdayDialog(HWND owner) {
    return OpenGuardedDialog(kWeekday, owner, ONEWEEKDAYPROC);
}

int TicklerTextDialog(HWND owner) {
    return OpenGuardedDialog(kTicklerText, owner, ADDTICKLERPROC);
}
