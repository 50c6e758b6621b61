// The association of a program with the logged-on client (DLG_ASSOCIATED, ASSOCIATIONPROC): the
// program chosen in the file-open dialog, then its command line and working directory
// (DLG_COMMANDS, COMMANDSPROC); or the association removed. The dialog works on a copy that
// becomes the current client only on OK.
#include <array>
#include <string>

#include "common/dialog_conventions.h"
#include "common/shared_texts.h"
#include "resources/worklog_names.h"
#include "support/custom_controls.h"
#include "worklog/associated_program.h"
#include "worklog/client_file.h"
#include "worklog/job_commands.h"
#include "worklog/worklog_dialogs.h"
#include "worklog/worklog_guards.h"
#include "worklog/worklog_help.h"
#include "worklog/worklog_state.h"
#include "worklog/worklog_view.h"

namespace {

using namespace worklog;

// DLG_COMMANDS opens while DLG_ASSOCIATED is still on screen, and each has a guard slot of its
// own.
constexpr worklog::Guarded kAssociatedDialog{"DLG_ASSOCIATED", GuardSlot::Four};
constexpr worklog::Guarded kCommandsDialog{"DLG_COMMANDS", GuardSlot::Three};
constexpr worklog::Keyword kHelpKeyword = "Associated File";
constexpr char kRemoveQuestion[] = "Remove File Association";
constexpr const char* kRemoveCaption = shared_texts::kShortCaption;
constexpr char kTooLong[] = "The Program's Path Is Longer Than 79 Characters";
constexpr char kClientNotSaved[] = "An Error Occurred\r\nThe Client Was NOT Saved";
using shared_texts::kCaption;

constexpr int kCommandsLimit = 65;
// Much larger than the 79 characters the record holds, so a path that is too long comes back whole
// and can be refused instead of arriving cut.
constexpr std::size_t kPathBuffer = 256;
// Pairs of description and pattern, each ended by a zero. The literal's own final zero supplies
// the second one that closes the list.
constexpr char kFilters[] =
    "Program Files(*.EXE)\0*.exe\0Program Files(*.COM)\0*.com\0Batch Files(*.BAT)\0*.bat\0"
    "All Files(*)\0*\0";
constexpr char kSystemDirectory[] = "/usr/bin";

// Based on LPARAM because the value travels as the dialog's start parameter and reaches
// COMMANDSPROC with WM_INITDIALOG.
enum CommandsKind : LPARAM { kCommandLine = 0, kWorkingDirectory = 1 };

// The state both dialog procedures share. COMMANDSPROC writes only the two strings, and
// ChooseProgram moves them into working after OK, so a cancelled box leaves the record copy alone.
struct Association {
    ClientRecord working;
    std::string commandLine;  // the edit buffers of DLG_COMMANDS
    std::string directory;
};

// The single instance outlives the dialogs, so each opening of DLG_ASSOCIATED must fill it afresh.
Association& A() {
    static Association association;
    return association;
}

// Shows the working copy, not the current client, so choices appear before they are confirmed.
// Removal is offered only while the copy names a program.
void ShowFields(HWND dialog) {
    const ClientRecord& w = A().working;
    SetDlgItemText(dialog, DLG_ASSOCIATED_NAME, std::string(w.name.View()).c_str());
    SetDlgItemText(dialog, DLG_ASSOCIATED_PROGRAM, std::string(w.program.View()).c_str());
    SetDlgItemText(dialog, DLG_ASSOCIATED_COMMAND_LINE, std::string(w.commandLine.View()).c_str());
    SetDlgItemText(dialog, DLG_ASSOCIATED_DIRECTORY, std::string(w.directory.View()).c_str());
    EnableWindow(GetDlgItem(dialog, DLG_ASSOCIATED_CHANGE), TRUE);
    EnableWindow(GetDlgItem(dialog, DLG_ASSOCIATED_DELETE), w.program.Empty() ? FALSE : TRUE);
}

void ReloadBuffers() {
    A().commandLine = A().working.commandLine.View();
    A().directory = A().working.directory.View();
}

// Folds every result other than 1 into 0, so a dialog that fails to open counts as cancelled.
int CommandsDialog(HWND owner, CommandsKind kind) {
    return OpenGuardedDialog(kCommandsDialog, owner, COMMANDSPROC, kind) == 1 ? 1 : 0;
}

// The file-open dialog for the program, then its command line and working directory.
void ChooseProgram(HWND dialog) {
    ClientRecord& w = A().working;
    const std::string title = "Associate File To " + std::string(w.name.View());
    std::array<char, kPathBuffer> file{};
    std::array<char, kPathBuffer> fileTitle{};
    std::string initialName = "*.exe";
    std::string initialDirectory = kSystemDirectory;
    const std::string current(w.program.View());
    if (!current.empty()) {
        // The file box starts with the present program's extension and directory: "/home/a/run.sh"
        // gives "*.sh" in "/home/a/". A dot before the last slash belongs to a directory, so
        // "/opt/app.d/run" gives "*".
        const std::size_t slash = current.rfind('/');
        const std::size_t dot = current.rfind('.');
        initialName = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                          ? "*" + current.substr(dot)
                          : "*";
        // The slash is kept so that a program directly under the root, such as "/run", gives "/"
        // and not an empty directory.
        if (slash != std::string::npos) initialDirectory = current.substr(0, slash + 1);
    }
    // Copies at most 255 characters into the zeroed array, which leaves a terminating zero for the
    // file dialog.
    std::copy_n(initialName.begin(), std::min(initialName.size(), file.size() - 1), file.begin());
    // Makes both text boxes start from the values now in the copy.
    ReloadBuffers();
    OPENFILENAME ofn;
    ofn.hwndOwner = dialog;
    ofn.lpstrFilter = kFilters;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrFileTitle = fileTitle.data();
    ofn.nMaxFileTitle = static_cast<DWORD>(fileTitle.size());
    ofn.lpstrInitialDir = initialDirectory.c_str();
    ofn.lpstrTitle = title.c_str();
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    if (!GetOpenFileName(&ofn)) return;
    const std::string chosen = file.data();
    // The record holds 79 characters; a longer path would name another file once cut.
    if (chosen.size() > decltype(w.program)::kMaxLength) {
        CCLMessageBox(dialog, kTooLong, kCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Reached only by a path that fits, so after a refusal the copy still names the old program.
    w.program.Set(chosen);
    if (CommandsDialog(dialog, kCommandLine) != 1) return;
    w.commandLine.Set(A().commandLine);
    if (CommandsDialog(dialog, kWorkingDirectory) != 1) return;
    w.directory.Set(A().directory);
}

// Keeps the two buttons exclusive by hand. Change acts at once, while Delete is only marked here
// and carried out by Confirm. The fields are redrawn even after a cancelled choice, since some
// steps may already have been stored.
void Choose(HWND dialog, int button) {
    CheckDlgButton(dialog, DLG_ASSOCIATED_CHANGE,
                   button == DLG_ASSOCIATED_CHANGE ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, DLG_ASSOCIATED_DELETE,
                   button == DLG_ASSOCIATED_DELETE ? BST_CHECKED : BST_UNCHECKED);
    if (button == DLG_ASSOCIATED_CHANGE) ChooseProgram(dialog);
    ShowFields(dialog);
}

// With Delete marked, Yes empties the association, and No keeps it but still closes with OK.
// Cancel, or a message box that returns 0, leaves the dialog open with nothing stored.
void Confirm(HWND dialog) {
    if (IsDlgButtonChecked(dialog, DLG_ASSOCIATED_DELETE) == BST_CHECKED) {
        const int answer = CCLMessageBox(dialog, kRemoveQuestion, kRemoveCaption,
                                         MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL || answer == 0) return;
        if (answer == IDYES) {
            ClientRecord& w = A().working;
            // The flag and the three texts are cleared together. AssociatedFileCommand looks at
            // the flag alone when it decides whether to start a program.
            w.hasProgram = 0;
            w.program.Clear();
            w.commandLine.Clear();
            w.directory.Clear();
        }
    }
    // The only place where the copy replaces the current client. It comes before the dialog ends
    // with 1, because on that result the caller writes the current client to its file.
    State().current = A().working;
    EndDialogClosingHelp(dialog, 1);
}

}  // namespace

BOOL ASSOCIATIONPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            // Takes a new copy at every opening, which discards whatever a cancelled dialog left.
            // The two calls below read this copy and must follow it.
            A().working = State().current;
            ReloadBuffers();
            ShowFields(dialog);
            CheckDlgButton(dialog, DLG_ASSOCIATED_CHANGE, BST_UNCHECKED);
            CheckDlgButton(dialog, DLG_ASSOCIATED_DELETE, BST_UNCHECKED);
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case DLG_ASSOCIATED_CHANGE:
                case DLG_ASSOCIATED_DELETE:
                    Choose(dialog, LOWORD(wParam));
                    return TRUE;
                case kCommandOk:
                    Confirm(dialog);
                    return TRUE;
                default:
                    return HandleStandardButtons(dialog, LOWORD(wParam), kHelpKeyword);
            }
        default:
            return FALSE;
    }
}

BOOL COMMANDSPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Static because the kind arrives only with WM_INITDIALOG but is needed again at OK. The two
    // boxes open one after the other, and each sets it anew.
    static LPARAM kind = kCommandLine;
    switch (message) {
        case WM_INITDIALOG:
            kind = lParam;
            SetWindowText(dialog, std::string(A().working.name.View()).c_str());
            SetDlgItemText(dialog, DLG_COMMANDS_LABEL,
                           kind == kCommandLine ? "Command-Line" : "Working (Command) Directory");
            // Matches the buffer read at OK: 65 characters plus the terminating zero make 66, so
            // typed text is not cut there.
            SendDlgItemMessage(dialog, DLG_COMMANDS_TEXT, EM_LIMITTEXT, kCommandsLimit, 0);
            SetDlgItemText(dialog, DLG_COMMANDS_TEXT,
                           (kind == kCommandLine ? A().commandLine : A().directory).c_str());
            return TRUE;
        case WM_COMMAND:
            // OK does not return here; after the text is stored it goes on to
            // HandleStandardButtons like any other button. Storing comes first, while the edit
            // control still exists, and other buttons leave the buffer unchanged.
            if (LOWORD(wParam) == kCommandOk) {
                std::array<char, kCommandsLimit + 1> text{};
                GetDlgItemText(dialog, DLG_COMMANDS_TEXT, text.data(),
                               static_cast<int>(text.size()));
                (kind == kCommandLine ? A().commandLine : A().directory) = text.data();
            }
            return HandleStandardButtons(dialog, LOWORD(wParam), nullptr);
        default:
            return FALSE;
    }
}

namespace worklog {

// Does nothing unless a client is logged on and its record has a program. After OK the record is
// saved, the menu refreshed and the program started if none is running.
void AssociatedFileCommand(HWND hwnd) {
    WorklogState& s = State();
    if (!s.workLoggedOn || s.current.hasProgram == 0) return;
    if (OpenGuardedDialog(kAssociatedDialog, hwnd, ASSOCIATIONPROC) != 1) return;
    // By now the dialog has already changed the client in memory. If the file can't be written,
    // reading the record back makes memory and file agree again.
    if (!WriteClient(s.currentIndex, s.current)) {
        CCLMessageBox(hwnd, kClientNotSaved, shared_texts::kCaption, MB_OK | MB_ICONEXCLAMATION);
        ReadClient(s.currentIndex, s.current);  // the association stays as the file holds it
    }
    // Also runs after a failed save, so the menu follows the record just read back.
    RefreshJobMenu(hwnd);
    // The flag is tested again because the dialog may have removed the association, and a program
    // already running is not started twice.
    if (s.current.hasProgram && !AssociatedProgramRunning()) {
        SendMessage(hwnd, kStartAssociatedProgram, 0, 0);
    }
}

}  // namespace worklog
