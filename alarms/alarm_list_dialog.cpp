// The alarm list DLG_LISTTIME (LISTTIMEPROC): one line a used slot, each carrying its slot.
// Choosing a line opens the editor in the list's mode; a confirmed edit replaces the line in
// place, a confirmed deletion removes it. The list stays open for further choices.
#include <array>
#include <string>

#include "alarms/alarm_dialogs.h"
#include "alarms/alarm_list_line.h"
#include "calendar/regional.h"
#include "common/dialog_conventions.h"
#include "common/shared_texts.h"
#include "records/wait_cursor.h"
#include "resources/alarms_names.h"
#include "support/custom_controls.h"

namespace {

// Slot One, apart from the editor's Two, so that a chosen line can open the editor on top of the
// list.
constexpr GuardedDialog kListDialog{"DLG_LISTTIME", GuardSlot::One};
// The button's command number, disabled until a line has been chosen; it closes the list with
// result 1.
constexpr int kFirstButton = 1;

using shared_texts::kCaption;
using shared_texts::kOutOfMemory;

struct ModeCaption {
    WORD mode;
    const char* caption;
};
constexpr std::array kCaptions{
    ModeCaption{kModeViewAlarms, "View Alarm"},
    ModeCaption{kModeEditAlarms, "Edit Alarm"},
    ModeCaption{kModeDeleteAlarms, "Delete Alarm"},
};

// A mode not in the table gets the viewing caption.
const char* CaptionOf(WORD mode) {
    for (const ModeCaption& c : kCaptions)
        if (c.mode == mode) return c.caption;
    return kCaptions[0].caption;
}

// The regional settings are read anew for each line, so a line put back later follows the settings
// of that moment.
std::string LineOf(int slot) {
    const RegionalSettings& regional = Regional();
    return alarms::AlarmListLine(alarms::Slot(slot), regional.clock24, regional.timeSeparator);
}

// Puts the line of `slot` at `index` (-1: at the end); false when the list box has no room.
bool PutLine(HWND list, int index, int slot) {
    const std::string line = LineOf(slot);
    // LB_INSERTSTRING keeps the given position and does not sort, even in a sorted list box, so a
    // replaced line stays where it was.
    const LRESULT at = SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(index),
                                   reinterpret_cast<LPARAM>(line.c_str()));
    if (at == LB_ERR || at == LB_ERRSPACE) return false;
    SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), slot);
    return true;
}

// Adds the used slots in slot order. On failure the user has been told already, and the caller
// only has to close the dialog.
bool FillList(HWND dialog) {
    const HWND list = GetDlgItem(dialog, DLG_LISTTIME_LIST);
    for (int slot = 0; slot < alarms::kAlarmSlots; ++slot) {
        if (alarms::Slot(slot).inUse == 0) continue;
        if (!PutLine(list, -1, slot)) {
            CCLMessageBox(dialog, kOutOfMemory, kCaption, MB_OK | MB_ICONHAND);
            return false;
        }
    }
    return true;
}

// The lines are columns padded with blanks, so they align only in a fixed-width font. The stock
// font is not owned here and needs no deletion.
void UseFixedFont(HWND dialog, int id) {
    SendDlgItemMessage(dialog, id, WM_SETFONT,
                       reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), FALSE);
}

// The chosen line's alarm in the editor; what it confirms is stored and shown.
void ChooseLine(HWND dialog) {
    EnableWindow(GetDlgItem(dialog, kFirstButton), TRUE);
    const HWND list = GetDlgItem(dialog, DLG_LISTTIME_LIST);
    const LRESULT index = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (index == LB_ERR) return;
    const auto slot =
        static_cast<int>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    // Also catches a failed LB_GETITEMDATA, whose -1 is no slot number, and an alarm that is no
    // longer in use.
    if (!alarms::IsSlot(slot) || alarms::Slot(slot).inUse == 0) return;
    // The editor works on the current alarm, a copy, so cancelling leaves the slot untouched.
    alarms::Alarms().current = alarms::Slot(slot);
    // Taken before the edit, since the user may switch between Disk and Memory and the store needs
    // to know where the alarm was kept.
    const bool wasDisk = alarms::Slot(slot).onDisk != 0;
    // Ticks go on while the editor is open, and an alarm that fires may have its line replaced.
    // ShowSlotInOpenList puts it back at the same index, so `index` still points to the chosen
    // line.
    if (!alarms::AlarmEditorDialog(dialog)) return;
    const auto at = static_cast<WPARAM>(index);
    switch (GetDialogMode()) {
        case kModeEditAlarms: {
            const alarms::FileOutcome outcome = alarms::StoreEditedAlarm(slot, wasDisk);
            // A list box cannot change a line's text, so the line is deleted and inserted again.
            // This follows the store, so that a Disk alarm that fell back to memory already shows
            // its new location.
            SendMessage(list, LB_DELETESTRING, at, 0);
            PutLine(list, static_cast<int>(index), slot);
            alarms::ReportFileOutcome(dialog, outcome);
            break;
        }
        case kModeDeleteAlarms: {
            const alarms::FileOutcome outcome = alarms::DeleteAlarm(slot);
            // Only the line goes; the others keep their slot numbers as item data, so their
            // shifted indexes do no harm.
            SendMessage(list, LB_DELETESTRING, at, 0);
            alarms::ReportFileOutcome(dialog, outcome);
            break;
        }
        default:
            break;  // viewing cannot be confirmed
    }
}

}  // namespace

BOOL LISTTIMEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            bool filled = false;
            {
                // The inner block ends the wait cursor before the dialog is closed or shown.
                const records::WaitCursor wait;
                SetWindowText(dialog, CaptionOf(GetDialogMode()));
                EnableWindow(GetDlgItem(dialog, kFirstButton), FALSE);
                UseFixedFont(dialog, DLG_LISTTIME_HEADING);
                UseFixedFont(dialog, DLG_LISTTIME_LIST);
                SetDlgItemText(dialog, DLG_LISTTIME_HEADING, alarms::AlarmListHeading().c_str());
                // An empty table closes the dialog without a message; a list box without room has
                // shown its own.
                filled = alarms::CountInUse() > 0 && FillList(dialog);
            }
            if (!filled) {
                EndDialogClosingHelp(dialog, 0);
                return TRUE;
            }
            // Set only once the list is filled, and cleared in WM_DESTROY, so ShowSlotInOpenList
            // never gets the handle of a closed list.
            alarms::Alarms().openList = dialog;
            SetFocus(GetDlgItem(dialog, DLG_LISTTIME_LIST));
            return FALSE;
        }
        case WM_DESTROY:
            if (alarms::Alarms().openList == dialog) alarms::Alarms().openList = nullptr;
            return FALSE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case DLG_LISTTIME_LIST:
                    if (HIWORD(wParam) == LBN_SELCHANGE) ChooseLine(dialog);
                    return TRUE;
                case kFirstButton:
                    EndDialogClosingHelp(dialog, 1);
                    return TRUE;
                case kCommandCancel:
                    EndDialogClosingHelp(dialog, 0);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

namespace alarms {

// Called when an alarm fires, to bring its status up to date. It finds the line by its slot number
// and does nothing when the list is closed or lacks the slot.
void ShowSlotInOpenList(int slot) {
    const HWND dialog = Alarms().openList;
    const HWND list = dialog ? GetDlgItem(dialog, DLG_LISTTIME_LIST) : nullptr;
    if (!list) return;
    const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    // Read before the deletion, which drops the selection if the selected line is the one
    // replaced. LB_SETCURSEL later restores it without sending LBN_SELCHANGE, so the editor does
    // not open by itself.
    const LRESULT selected = SendMessage(list, LB_GETCURSEL, 0, 0);
    for (int at = 0; at < count; ++at) {
        if (SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0) != slot) continue;
        SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(at), 0);
        PutLine(list, at, slot);
        if (selected == at) SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
        return;
    }
}

int AlarmListDialog(HWND owner) {
    return OpenGuardedDialog(kListDialog, owner, LISTTIMEPROC);
}

}  // namespace alarms
