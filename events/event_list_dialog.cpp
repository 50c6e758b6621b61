// The event list DLG_LISTDATE (LISTPROC) in its three modes: edit (a chosen event opens in the
// editor and is rewritten in place), delete (through the event dialog, optionally saving the
// event in the old-event file) and the read-only list of the old-event file.
#include <string>

#include "calendar/regional.h"
#include "calendar/today.h"
#include "common/dialog_conventions.h"
#include "common/long_list.h"
#include "common/options.h"
#include "common/shared_texts.h"
#include "events/column_header.h"
#include "events/due_check.h"
#include "events/due_list.h"
#include "events/entry_rules.h"
#include "events/event_dialogs.h"
#include "events/event_file.h"
#include "events/list_line.h"
#include "events/order_list.h"
#include "records/data_paths.h"
#include "records/wait_cursor.h"
#include "resources/entry_names.h"
#include "support/custom_controls.h"

namespace {

constexpr GuardedDialog kListDialog{"DLG_LISTDATE", GuardSlot::One};

using shared_texts::kCaption;
using shared_texts::kOutOfMemory;
constexpr char kNotRead[] = "This Event Could Not Be Read From Disk";
constexpr char kNotMoved[] = "This Event Could Not Be Saved In The Old Event File";

struct BrowsingState {
    std::int32_t selected = -1;
    WORD mode = kModeNone;  // of the list that is open
    bool focused = false;   // the list box got the focus at the first selection
};

BrowsingState& State() {
    static BrowsingState state;
    return state;
}

const char* CaptionOf(WORD mode) {
    switch (mode) {
        case kModeDelete:
            return "Delete Event";
        case kModeViewOldEvents:
            return "View Save File";
        case kModeEdit:
        default:
            return "Edit Event";
    }
}

void Warn(HWND dialog, const char* text) {
    CCLMessageBox(dialog, text, kCaption, MB_OK | MB_ICONEXCLAMATION);
}

void CloseList(HWND dialog) {
    State().selected = -1;
    SetDialogMode(kModeNone);
    EndDialogClosingHelp(dialog, State().mode);
}

// Lists the events the search keeps, in the order of the ordered list. False when the file is
// there and cannot be read through, or the list box ran out of room (the user has been told).
bool FillList(HWND dialog) {
    const WORD mode = State().mode;
    const std::string& path =
        mode == kModeViewOldEvents ? DataFilePaths().oldEventFile : DataFilePaths().eventFile;
    const auto image = events::EventFileImage::Load(path);
    if (!image && GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        Warn(dialog, (shared_texts::kEventFileNotRead + path).c_str());
        return false;
    }
    if (!image || image->Count() == 0) return true;
    events::SetListSortByDate(Opt().sortByDate != 0);
    const events::ListPool pool(image->Count());
    if (!pool.Ok()) return true;

    const CalDate today = Today();
    const std::int16_t kind = SearchKind();
    const std::string& value = SearchValue();
    for (std::int32_t n = 0; n < image->Count(); ++n) {
        if (events::StoredInUse(image->Bytes(n)) == 0) continue;
        const EventRecord record = image->Record(n);
        if (!events::SearchKeeps(record, kind, value)) continue;
        events::DueCheckOn(record, today);
        if (!ListInsert(n, LastSortKey())) return true;
    }

    const DateOrder order = Regional().Order();
    HWND list = GetDlgItem(dialog, DLG_LISTDATE_LIST);
    long_list::Shown shown;
    const auto add = [&](const std::string& line) {
        const LRESULT added =
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        if (added != LB_ERR && added != LB_ERRSPACE) return true;
        CCLMessageBox(dialog, kOutOfMemory, kCaption, MB_OK | MB_ICONSTOP);
        return false;
    };
    for (std::int32_t n = ListNext(); n != -1; n = ListNext()) {
        if (shown.Take() && !add(events::EventListLine(image->Record(n), n, order))) return false;
    }
    // The closing line has no record number in front, so choosing it does nothing.
    return shown.More() == 0 || add(shown.Closing());
}

std::string LineAt(HWND list, LRESULT index) {
    const LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index),
                reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Edit: the chosen event in the editor; when confirmed, rewritten in place and its line replaced
// where it stands.
void EditChosen(HWND dialog, HWND list, LRESULT index, std::int32_t n) {
    if (!ReadEvent(n)) {
        Warn(dialog, kNotRead);
        return;
    }
    CurrentEvent().recordNumber = n;
    SetEntryCategory(CurrentEvent().category);
    SetEntryPriority(CurrentEvent().priority);
    if (EditEventDialog(dialog, EditorMode::Editing) != 1) return;
    const records::WaitCursor wait;
    CurrentEvent().inUse = 1;
    if (!WriteEvent(n)) {
        Warn(dialog, events::kEventNotSaved);
        return;
    }
    const std::string line = events::EventListLine(CurrentEvent(), n, Regional().Order());
    SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    SendMessage(list, LB_INSERTSTRING, static_cast<WPARAM>(index),
                reinterpret_cast<LPARAM>(line.c_str()));
}

// Delete: the chosen event in the event dialog; when a delete button was chosen, the event goes to
// the old-event file first if asked, then its slot is freed and its line removed. True when the
// list is left empty.
bool DeleteChosen(HWND dialog, HWND list, LRESULT index, std::int32_t n) {
    if (!ReadEvent(n)) {
        Warn(dialog, kNotRead);
        return false;
    }
    CurrentEvent().recordNumber = n;
    if (ShowEventDialog(dialog) != 1) return false;
    const records::WaitCursor wait;
    // An event that could not be moved to the old-event file stays where it is.
    if (ShowResult() == kShowDeleteAndSave) {
        const events::MoveResult moved = events::MoveEventToOldFile(n);
        if (moved == events::MoveResult::kNotSaved) {
            Warn(dialog, kNotMoved);
            return false;
        }
        if (moved == events::MoveResult::kNotDeleted) {
            Warn(dialog, events::kEventNotSaved);
            return false;
        }
    } else {
        ClearEvent(CurrentEvent());
        if (!WriteEvent(n)) {
            Warn(dialog, events::kEventNotSaved);
            return false;
        }
    }
    SendMessage(list, LB_DELETESTRING, static_cast<WPARAM>(index), 0);
    return SendMessage(list, LB_GETCOUNT, 0, 0) <= 0;
}

void SelectionChanged(HWND dialog) {
    HWND list = GetDlgItem(dialog, DLG_LISTDATE_LIST);
    if (!State().focused) {
        SetFocus(list);
        State().focused = true;
    }
    const LRESULT index = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (index < 0) return;
    const std::int32_t n = events::RecordNumberOfLine(LineAt(list, index));
    State().selected = n;
    if (n < 0) return;
    switch (State().mode) {
        case kModeEdit:
            EditChosen(dialog, list, index, n);
            break;
        case kModeDelete:
            if (DeleteChosen(dialog, list, index, n)) CloseList(dialog);
            break;
        default:
            break;  // the old-event file is for reading only
    }
}

BOOL LISTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            bool filled = true;
            {
                const records::WaitCursor wait;
                SetWindowText(dialog, CaptionOf(State().mode));
                SetDlgItemText(dialog, DLG_LISTDATE_HEADING,
                               events::EventListHeader(Regional().Order()).c_str());
                SendDlgItemMessage(dialog, DLG_LISTDATE_LIST, WM_SETFONT,
                                   reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)),
                                   FALSE);
                events::AlignColumnHeader(dialog, DLG_LISTDATE_HEADING, DLG_LISTDATE_LIST);
                filled = FillList(dialog);
            }
            if (!filled) {
                CloseList(dialog);
                return TRUE;
            }
            SetFocus(GetDlgItem(dialog, DLG_LISTDATE_LIST));
            State().selected = -1;
            return FALSE;
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case DLG_LISTDATE_LIST:
                    if (HIWORD(wParam) == LBN_SELCHANGE) SelectionChanged(dialog);
                    return TRUE;
                case IDCANCEL:
                    CloseList(dialog);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

}  // namespace

std::int32_t SelectedRecord() {
    return State().selected;
}

int EventListDialog(HWND owner, WORD mode) {
    if (GuardSlotTaken(kListDialog.Slot())) return mode;
    State().mode = mode;
    State().focused = false;
    SetDialogMode(mode);
    OpenGuardedDialog(kListDialog, owner, LISTPROC);
    SetDialogMode(kModeNone);
    State().mode = kModeNone;
    return mode;
}

void BrowseEvents(HWND owner, WORD mode) {
    if (Opt().search != 0) {
        if (ListParameterDialog(owner) == 0) return;
    } else {
        SetSearchKind(events::kSearchAll);
    }
    EventListDialog(owner, mode);
}

void ViewOldEvents(HWND owner) {
    SetSearchKind(events::kSearchAll);
    EventListDialog(owner, kModeViewOldEvents);
}

namespace events {
void ResetBrowsingState() {
    State() = BrowsingState{};
    ResetSearchState();
}
}  // namespace events
