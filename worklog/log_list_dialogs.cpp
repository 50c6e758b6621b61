// The list dialogs of the computer log (DLG_LOGLIST, COMPUTERLOGLISTPROC) and of the current
// client's work log (DLG_JOBLOGLIST, JOBLOGLISTPROC): one line a record with the time of each
// closed stretch, a blank line and the total.
#include <string>

#include "common/dialog_conventions.h"
#include "common/shared_texts.h"
#include "records/data_paths.h"
#include "records/wait_cursor.h"
#include "resources/worklog_names.h"
#include "support/custom_controls.h"
#include "worklog/log_files.h"
#include "worklog/log_list_build.h"
#include "worklog/worklog_dialogs.h"
#include "worklog/worklog_guards.h"
#include "worklog/worklog_state.h"

namespace {

using namespace worklog;

constexpr worklog::Guarded kComputerLogDialog{"DLG_LOGLIST", GuardSlot::One};
constexpr worklog::Guarded kWorkLogDialog{"DLG_JOBLOGLIST", GuardSlot::One};
constexpr char kComputerCaption[] = "Computer Time";
using shared_texts::kCaption;
using shared_texts::kOutOfMemory;
constexpr char kNotRead[] = "An Error Occurred\r\nThe Log Could Not Be Read";
// Both lists are read by the same code.
constexpr int kHeaderText = DLG_LOGLIST_HEADING;
constexpr int kLogList = DLG_LOGLIST_LIST;
static_assert(DLG_JOBLOGLIST_HEADING == kHeaderText && DLG_JOBLOGLIST_LIST == kLogList,
              "the two log lists share their control numbers");

LRESULT ToList(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendDlgItemMessage(dialog, kLogList, message, wParam, lParam);
}

// Fills the list; false (after telling the user) when the list box took a line no more.
bool AddLines(HWND dialog, const LogLines& log) {
    for (const std::string& line : log.lines) {
        const LRESULT index =
            ToList(dialog, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        if (index == LB_ERR || index == LB_ERRSPACE) {
            CCLMessageBox(dialog, kOutOfMemory, kCaption, MB_OK | MB_ICONSTOP);
            return false;
        }
    }
    return true;
}

// The lines of the log at `path` into the list (none when it cannot be read); false when the
// list box took a line no more.
template <typename Lines>
bool FillList(HWND dialog, const std::string& path, Lines&& lines) {
    ToList(dialog, LB_RESETCONTENT, 0, 0);
    bool room = true;
    ReadResult read = ReadResult::Missing;
    {
        const records::WaitCursor wait;
        const FileContent log = ReadWholeFile(path);
        read = log.result;
        if (read == ReadResult::Read) room = AddLines(dialog, lines(log.bytes));
    }
    // A missing log is an empty one; a log that is there but cannot be read is said so.
    if (read == ReadResult::Failed) {
        CCLMessageBox(dialog, kNotRead, kCaption, MB_OK | MB_ICONEXCLAMATION);
    }
    return room;
}

bool FillComputerLog(HWND dialog) {
    return FillList(dialog, DataFilePaths().computerLogFile,
                    [](std::span<const std::uint8_t> bytes) { return ComputerLogLines(bytes); });
}

bool FillWorkLog(HWND dialog) {
    const ClientRecord& client = State().openLogClient;
    const std::string rate(client.rate.View());
    return FillList(
        dialog, WorkLogPath(client.jobNumber),
        [&rate](std::span<const std::uint8_t> bytes) { return WorkLogLines(bytes, rate); });
}

// Opening either list: the caption, the header and the list in the fixed font, the lines, the
// focus on OK.
void InitList(HWND dialog, const char* caption, LogListing::Kind kind) {
    SetWindowText(dialog, caption);
    const auto fixed = reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT));
    SendDlgItemMessage(dialog, kHeaderText, WM_SETFONT, fixed, FALSE);
    SetDlgItemText(dialog, kHeaderText, ListHeader(kind).c_str());
    ToList(dialog, WM_SETFONT, fixed, FALSE);
    const bool room =
        kind == LogListing::Kind::Work ? FillWorkLog(dialog) : FillComputerLog(dialog);
    if (!room) {
        EndDialog(dialog, 0);
        return;
    }
    State().openLogList = dialog;
    State().openLogIsWork = kind == LogListing::Kind::Work;
    SetFocus(GetDlgItem(dialog, kCommandOk));
}

BOOL ListCommand(HWND dialog, WPARAM wParam) {
    switch (LOWORD(wParam)) {
        case kCommandOk:
        case kCommandCancel:  // Escape and the close box act as OK
            EndDialogClosingHelp(dialog, 1);
            return TRUE;
        default:
            return FALSE;
    }
}

void ForgetOpenList(HWND dialog) {
    if (State().openLogList == dialog) State().openLogList = nullptr;
}

}  // namespace

BOOL COMPUTERLOGLISTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            InitList(dialog, kComputerCaption, LogListing::Kind::Computer);
            return FALSE;  // the focus is set
        case WM_COMMAND:
            return ListCommand(dialog, wParam);
        case WM_DESTROY:
            ForgetOpenList(dialog);
            return FALSE;
        default:
            return FALSE;
    }
}

BOOL JOBLOGLISTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: {
            State().openLogClient = State().current;
            const std::string name(State().current.name.View());
            InitList(dialog, name.c_str(), LogListing::Kind::Work);
            return FALSE;
        }
        case WM_COMMAND:
            return ListCommand(dialog, wParam);
        case WM_DESTROY:
            ForgetOpenList(dialog);
            return FALSE;
        default:
            return FALSE;
    }
}

namespace worklog {

void RefreshOpenLogList() {
    const HWND dialog = State().openLogList;
    if (!dialog || !IsWindow(dialog)) return;
    if (!(State().openLogIsWork ? FillWorkLog(dialog) : FillComputerLog(dialog)))
        EndDialog(dialog, 0);
}

int ShowComputerLog(HWND owner) {
    return OpenGuardedDialog(kComputerLogDialog, owner, COMPUTERLOGLISTPROC);
}

int ShowWorkLog(HWND owner) {
    return OpenGuardedDialog(kWorkLogDialog, owner, JOBLOGLISTPROC);
}

}  // namespace worklog
