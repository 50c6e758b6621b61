// The current and pending events list DLG_MULTIDATES: today's due events in the ordered list,
// one line each in the regional date order; choosing a line opens the event dialog, which can
// delete the event or move it to the old-event file.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "calendar/date_text.h"
#include "calendar/regional.h"
#include "calendar/today.h"
#include "common/dialog_conventions.h"
#include "common/long_list.h"
#include "common/options.h"
#include "common/shared_texts.h"
#include "events/column_header.h"
#include "events/due_check.h"
#include "events/due_line.h"
#include "events/due_list.h"
#include "events/due_scan.h"
#include "events/event_file.h"
#include "events/events_help.h"
#include "events/multi_dates.h"
#include "events/order_list.h"
#include "records/data_paths.h"
#include "records/wait_cursor.h"
#include "resources/events_names.h"
#include "support/custom_controls.h"

namespace {

using events::MultiDatesOpener;
using events::MultiDatesRequest;

constexpr GuardedDialog kDueListDialog{"DLG_MULTIDATES", GuardSlot::One};
constexpr GuardedDialog kCalendarListDialog{"DLG_MULTIDATES", GuardSlot::Four};
constexpr events::Keyword kHelpKeyword = "Check date";
using shared_texts::kCaption;
constexpr char kNothingFound[] = "No Events Were Located For\r\n";
using shared_texts::kOutOfMemory;
constexpr std::int32_t kNoRecord = -1;  // the item data of a line that shows no event
constexpr char kNotSaved[] = "An Error Occurred\r\nThe Event Was NOT Saved Or Deleted";
constexpr char kNotDeleted[] = "An Error Occurred\r\nThe Event Was NOT Deleted";
constexpr const char* kNotRead = shared_texts::kEventFileNotRead;

// What one open list dialog knows between its messages.
struct ListDialog {
    MultiDatesRequest request;
    bool found = false;   // at least one event was due (or placed on the day)
    bool failed = false;  // the event file could not be read through: no "nothing found"
};

std::map<HWND, ListDialog>& Dialogs() {
    static std::map<HWND, ListDialog> dialogs;
    return dialogs;
}

LRESULT ToList(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendDlgItemMessage(dialog, DLG_MULTIDATES_LIST, message, wParam, lParam);
}

// Ends a long list with its line counting the events left out; the line carries no record.
bool AddClosing(HWND dialog, HWND list, const long_list::Shown& shown) {
    if (shown.More() == 0) return true;
    const std::string line = shown.Closing();
    const LRESULT index =
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    if (index == LB_ERR || index == LB_ERRSPACE) {
        CCLMessageBox(dialog, kOutOfMemory, kCaption, MB_OK | MB_ICONSTOP);
        return false;
    }
    SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), kNoRecord);
    return true;
}

// OK: help closed, and 1 when something was found.
void CloseList(HWND dialog) {
    const auto it = Dialogs().find(dialog);
    const bool found = it != Dialogs().end() && it->second.found;
    EndDialogClosingHelp(dialog, found ? 1 : 0);
}

// Appends the event's line to the dialog's list box `list`, with its record number as the
// item's data; false (after telling the user) when the list box has no room left.
bool AddLine(HWND dialog, HWND list, const EventRecord& event, std::int32_t recordNumber,
             DateOrder order) {
    std::array<char, events::kDueLineLongest + 1> line{};
    events::WriteDueLine(event, order, line);
    const LRESULT index = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.data()));
    if (index == LB_ERR || index == LB_ERRSPACE) {
        CCLMessageBox(dialog, kOutOfMemory, kCaption, MB_OK | MB_ICONSTOP);
        return false;
    }
    SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), recordNumber);
    return true;
}

// Today's current and pending events, through the ordered list on its pool. The due records come
// from the request's pass over the file when it was made for today, else from one pass of the
// list's own (the file opened once and read through once); only the due records are decoded whole,
// and kept in record order to build their lines from. False when the list box ran out of room.
bool FillDueEvents(HWND dialog, ListDialog& state) {
    const std::string& path = DataFilePaths().eventFile;
    events::SetListSortByDate(Opt().sortByDate != 0);
    ListReset();
    const CalDate today = Today();
    const events::DueScan* due = state.request.scanned;
    std::optional<events::DueScan> own;
    bool read = true;
    if (due == nullptr || due->Today() != today) {
        // A file that cannot be opened or is damaged (no whole header, no version in it), or
        // cannot be read to its end, is an error the user sees: it must never read as a day
        // without events.
        const events::EventFileReader file(path);
        if (file.State().kind != events::EventFileKind::kCurrentLayout) {
            state.failed = true;
            CCLMessageBox(dialog, (kNotRead + path + " " + file.State().reason).c_str(), kCaption,
                          MB_OK | MB_ICONEXCLAMATION);
            return true;
        }
        due = &own.emplace(today, file.Count());
        read = file.ScanBlocks(*own);
    }
    const events::ListPool pool(due->Records());
    if (!pool.Ok()) {
        state.failed = true;
        CCLMessageBox(dialog, kOutOfMemory, kCaption, MB_OK | MB_ICONSTOP);
        return true;
    }
    bool inserted = true;
    due->ForEach([&](const events::DueScan::Due& entry) {
        state.found = true;
        // The reading stops at the failed insertion.
        if (inserted) inserted = ListInsert(entry.recordNumber, entry.sortKey);
    });
    if (!inserted) return true;
    if (!read) {
        state.failed = true;
        CCLMessageBox(dialog, (kNotRead + path + " " + FileErrorText(ERROR_READ_FAULT)).c_str(),
                      kCaption, MB_OK | MB_ICONEXCLAMATION);
    }
    if (!state.found) return true;
    const HWND list = GetDlgItem(dialog, DLG_MULTIDATES_LIST);
    const DateOrder order = Regional().Order();
    events::DueScan::Finder finder(*due);
    long_list::Shown shown;
    for (std::int32_t n = ListNext(); n != -1; n = ListNext()) {
        const events::DueScan::Due* entry = finder.Find(n);
        if (entry == nullptr || !shown.Take()) continue;
        if (!AddLine(dialog, list, entry->event, n, order)) return false;
    }
    return AddClosing(dialog, list, shown);
}

// The events the month calendar places on its day, in file order.
bool FillPlacedEvents(HWND dialog, ListDialog& state) {
    const std::optional<events::EventFileImage> image =
        events::EventFileImage::Load(DataFilePaths().eventFile);
    if (!image || !state.request.listed) return true;
    const HWND list = GetDlgItem(dialog, DLG_MULTIDATES_LIST);
    const DateOrder order = Regional().Order();
    long_list::Shown shown;
    for (std::int32_t n = 1; n < image->Count(); ++n) {
        const EventRecord record = image->Record(n);
        if (record.inUse == 0 || !state.request.listed(record)) continue;
        state.found = true;
        if (!shown.Take()) continue;
        if (!AddLine(dialog, list, record, n, order)) return false;
    }
    return AddClosing(dialog, list, shown);
}

void InitList(HWND dialog, const MultiDatesRequest& request) {
    ListDialog& state = Dialogs()[dialog];
    state = ListDialog{request, false};
    const bool dueCheck = request.opener == MultiDatesOpener::DueCheck;
    SetDlgItemText(dialog, DLG_MULTIDATES_HEADING,
                   events::DueListHeader(Regional().Order()).c_str());
    if (!dueCheck) EnableWindow(GetDlgItem(dialog, kCommandHelp), FALSE);
    bool room = true;
    {
        const records::WaitCursor wait;
        ToList(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)),
               FALSE);
        events::AlignColumnHeader(dialog, DLG_MULTIDATES_HEADING, DLG_MULTIDATES_LIST);
        room = dueCheck ? FillDueEvents(dialog, state) : FillPlacedEvents(dialog, state);
    }
    if (!room) {
        CloseList(dialog);
        return;
    }
    if (dueCheck && !state.found) {
        if (Opt().notice && !state.failed) {
            const std::string text = kNothingFound + LongDateToday();
            CCLMessageBox(dialog, text.c_str(), kCaption, MB_OK | MB_ICONINFORMATION);
        }
        CloseList(dialog);
        return;
    }
    SetFocus(GetDlgItem(dialog, DLG_MULTIDATES_LIST));
}

// Deletes the event of the selected line (after moving it to the old-event file when asked).
// The slot is cleared only once the event is safe where it goes; the line goes only with it.
void DeleteChosenEvent(HWND dialog, LRESULT index, std::int32_t recordNumber) {
    bool deleted = false;
    {
        const records::WaitCursor wait;
        bool saved = true;
        if (ShowResult() == kShowDeleteAndSave) {
            const events::MoveResult moved = events::MoveEventToOldFile(recordNumber);
            saved = moved != events::MoveResult::kNotSaved;
            deleted = moved == events::MoveResult::kMoved;
        } else {
            ClearEvent(CurrentEvent());
            deleted = WriteEvent(recordNumber);
        }
        if (!saved) CCLMessageBox(dialog, kNotSaved, kCaption, MB_OK | MB_ICONEXCLAMATION);
        if (saved && !deleted) {
            CCLMessageBox(dialog, kNotDeleted, kCaption, MB_OK | MB_ICONEXCLAMATION);
        }
        if (deleted) ToList(dialog, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    }
    if (deleted && ToList(dialog, LB_GETCOUNT, 0, 0) == 0) CloseList(dialog);
}

void LineChosen(HWND dialog) {
    const auto it = Dialogs().find(dialog);
    if (it == Dialogs().end() || it->second.request.opener != MultiDatesOpener::DueCheck) return;
    const LRESULT index = ToList(dialog, LB_GETCURSEL, 0, 0);
    if (index < 0) return;
    const auto recordNumber =
        static_cast<std::int32_t>(ToList(dialog, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    // A record that cannot be read back is not shown: deleting would clear a slot unseen.
    if (!ReadEvent(recordNumber)) return;
    CurrentEvent().recordNumber = recordNumber;
    if (ShowEventDialog(dialog) == 1) DeleteChosenEvent(dialog, index, recordNumber);
}

}  // namespace

BOOL MULTILISTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const auto* request = reinterpret_cast<const MultiDatesRequest*>(lParam);
            InitList(dialog, request ? *request : MultiDatesRequest{});
            return FALSE;  // the focus is set
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case kCommandOk:
                case kCommandCancel:  // Escape and the close box end the list as OK does
                    CloseList(dialog);
                    return TRUE;
                case kCommandHelp:
                    OpenHelp(kHelpKeyword, dialog);
                    return TRUE;
                case DLG_MULTIDATES_LIST:
                    if (HIWORD(wParam) == LBN_SELCHANGE) LineChosen(dialog);
                    return TRUE;
                default:
                    return FALSE;
            }
        case WM_DESTROY:
            Dialogs().erase(dialog);
            return FALSE;
        default:
            return FALSE;
    }
}

namespace events {

int OpenMultiDates(HWND owner, const MultiDatesRequest& request) {
    const GuardedDialog dialog =
        request.opener == MultiDatesOpener::DueCheck ? kDueListDialog : kCalendarListDialog;
    const int result =
        OpenGuardedDialog(dialog, owner, MULTILISTPROC, reinterpret_cast<LPARAM>(&request));
    return result == 1 ? 1 : 0;
}

void ResetDueList() {
    Dialogs().clear();
    ResetShowEventDialog();
    ListReset();
}

}  // namespace events

int CheckDateDialog(HWND owner, const events::DueScan* scanned) {
    events::MultiDatesRequest request;
    request.scanned = scanned;
    return events::OpenMultiDates(owner, request);
}
