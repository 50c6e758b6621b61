// The event editor DLG_EDITDATE (EDITPROC) and the Add Event loop. The editor shows CurrentEvent
// with its date fields in the regional order and, on OK, checks the fields, asks for the category
// and priority, and replaces CurrentEvent with the new values.
#include <array>
#include <string>

#include "calendar/regional.h"
#include "common/dialog_conventions.h"
#include "common/options.h"
#include "common/shared_texts.h"
#include "events/entry_rules.h"
#include "events/event_dialogs.h"
#include "events/event_file.h"
#include "events/events_help.h"
#include "records/wait_cursor.h"
#include "resources/entry_names.h"
#include "support/custom_controls.h"

namespace {

constexpr GuardedDialog kEditorDialog{"DLG_EDITDATE", GuardSlot::Five};

// The date fields and their labels from left to right.
constexpr std::array<int, 3> kDateFields{DLG_EDITDATE_MONTH, DLG_EDITDATE_DAY, DLG_EDITDATE_YEAR};
// Paired by index with kDateFields. The ids name a field's place in month-day-year order only: in
// day-month-year order DLG_EDITDATE_MONTH holds the day.
constexpr std::array<int, 3> kDateLabels{DLG_EDITDATE_MONTH_LABEL, DLG_EDITDATE_DAY_LABEL,
                                         DLG_EDITDATE_YEAR_LABEL};

using shared_texts::kCaption;
constexpr events::Keyword kAddKeyword = "Add Event";
constexpr events::Keyword kEditKeyword = "Edit Event";

// A date field holds at most a year's four digits; a little room shows what was typed beyond.
constexpr int kFieldBuffer = 16;

// What the editor shares with the category and priority dialogs, which reach it through the
// functions below. The mode only selects the help topic.
struct EntryState {
    std::int16_t category = 0;
    std::int16_t priority = 0;
    EditorMode mode = EditorMode::Adding;
};

EntryState& State() {
    static EntryState state;
    return state;
}

// The extra character is room for the terminating zero. GetDlgItemText returns the length without
// it, so the resize drops both the zero and the unused rest; an empty field gives an empty string.
std::string FieldText(HWND dialog, int id, int capacity) {
    std::string text(static_cast<std::size_t>(capacity) + 1, '\0');
    const UINT length = GetDlgItemText(dialog, id, text.data(), capacity + 1);
    text.resize(length);
    return text;
}

// Labels, limits and texts are all set by position from the same order, so the three always agree
// on which part a field holds.
void ShowEvent(HWND dialog) {
    const DateOrder order = Regional().Order();
    const auto parts = events::DateFieldParts(order);
    const EventRecord& event = CurrentEvent();
    const events::EntryTexts texts = events::EntryTextsOf(event, order);
    for (std::size_t i = 0; i < kDateFields.size(); ++i) {
        SetDlgItemText(dialog, kDateLabels[i],
                       std::string(events::DatePartLabel(parts[i])).c_str());
        SendDlgItemMessage(dialog, kDateFields[i], EM_LIMITTEXT,
                           static_cast<WPARAM>(events::DatePartLimit(parts[i])), 0);
        SetDlgItemText(dialog, kDateFields[i], texts.dateFields[i].c_str());
    }
    SendDlgItemMessage(dialog, DLG_EDITDATE_EARLY, EM_LIMITTEXT, events::kEarlyFieldLimit, 0);
    SendDlgItemMessage(dialog, DLG_EDITDATE_NOTICE, EM_LIMITTEXT, events::kNoticeLimit, 0);
    SetDlgItemText(dialog, DLG_EDITDATE_ENTRY_NUMBER, texts.entryNumber.c_str());
    SetDlgItemText(dialog, DLG_EDITDATE_EARLY, texts.early.c_str());
    SetDlgItemText(dialog, DLG_EDITDATE_NOTICE, std::string(event.Notice()).c_str());
    SetDlgItemText(dialog, DLG_EDITDATE_CATEGORY,
                   std::string(events::CategoryName(event.category)).c_str());
    // Priority 0 means none was chosen and shows as empty. The temporary string lives until the
    // call returns, so its pointer stays valid.
    SetDlgItemText(dialog, DLG_EDITDATE_PRIORITY,
                   event.priority != 0 ? std::to_string(event.priority).c_str() : "");
}

// OK: the checks in order; the first failure is reported and the dialog stays open.
void Confirm(HWND dialog) {
    CloseHelp(dialog);
    events::EntryInput input;
    for (std::size_t i = 0; i < kDateFields.size(); ++i)
        input.dateFields[i] = FieldText(dialog, kDateFields[i], kFieldBuffer);
    input.early = FieldText(dialog, DLG_EDITDATE_EARLY, kFieldBuffer);
    input.notice = FieldText(dialog, DLG_EDITDATE_NOTICE, events::kNoticeLimit);
    events::EntryCheck check = events::CheckEntry(input, Regional().Order());
    if (!check.Ok()) {
        CCLMessageBox(dialog, check.message, events::kEntryErrorCaption, MB_OK | MB_ICONQUESTION);
        return;
    }
    // Cancelling here ends the editor too, with 0 and without storing the checked fields.
    if (CategoryDialog(dialog) == 0) {
        EndDialog(dialog, 0);
        return;
    }
    // CategoryDialog returns only whether it was confirmed; the choices themselves arrive in
    // State.
    check.record.category = State().category;
    check.record.priority = State().priority;
    // The record is replaced whole, in-use mark and record number included, so the caller must set
    // the mark before saving, as AddEvents does.
    CurrentEvent() = check.record;
    EndDialog(dialog, 1);
}

// TRUE marks a message as handled; for WM_INITDIALOG it also lets Windows set the first focus.
BOOL EDITPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            ShowEvent(dialog);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK:
                    Confirm(dialog);
                    return TRUE;
                case IDCANCEL:
                    EndDialogClosingHelp(dialog, 0);
                    return TRUE;
                case IDHELP:
                    OpenHelp(State().mode == EditorMode::Editing ? kEditKeyword : kAddKeyword,
                             dialog);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

}  // namespace

std::int16_t EntryCategory() {
    return State().category;
}
std::int16_t EntryPriority() {
    return State().priority;
}
void SetEntryCategory(std::int16_t category) {
    State().category = category;
}
void SetEntryPriority(std::int16_t priority) {
    State().priority = priority;
}

int EditEventDialog(HWND owner, EditorMode mode) {
    // Tested before the mode is stored, so a refused call does not change the help topic of an
    // editor already open.
    if (GuardSlotTaken(kEditorDialog.Slot())) return 0;
    State().mode = mode;
    return OpenGuardedDialog(kEditorDialog, owner, EDITPROC);
}

void AddEvents(HWND owner) {
    for (;;) {
        // Cleared on each round, or the event just saved would fill the fields of the next one.
        ClearEvent(CurrentEvent());
        SetEntryCategory(0);
        SetEntryPriority(0);
        if (EditEventDialog(owner, EditorMode::Adding) == 0) return;
        bool saved = false;
        {
            // The inner block ends the wait cursor before a message box can open.
            const records::WaitCursor wait;
            CurrentEvent().inUse = 1;
            // The option picks the place: at the end of the file, or with WriteEvent(0) in the
            // first free slot. Either way the record gets its slot as its number.
            saved = Opt().saveEventOrder != 0 ? AppendEvent() : WriteEvent(0);
        }
        // An event that did not reach the disk is reported, and no further one is asked for.
        if (!saved) {
            CCLMessageBox(owner, events::kEventNotSaved, kCaption, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
}

namespace events {
void ResetEntryState() {
    // Assigning a fresh EntryState also puts the mode back to Adding.
    State() = EntryState{};
}
}  // namespace events
