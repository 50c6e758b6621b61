// The associated program of a client: started after a log-on with the client's command line in
// its working directory; when it ends, the work is logged off.
#include <array>
#include <string>

#include "support/custom_controls.h"
#include "worklog/associated_program.h"
#include "worklog/worklog.h"
#include "worklog/worklog_commands.h"
#include "worklog/worklog_state.h"

namespace {

// Starts the current client's program and keeps watch on one task at a time.
// StartAssociatedProgram asks for an end notice to the main window, launches the program and
// records its task in a static Watch. AssociatedProgramEnded compares the ending task with that
// record and, on a match, sends the log-off command to the main window. AssociatedProgramRunning
// reports the flag held in the same Watch.
constexpr UINT kProgramEndedMessage = WM_USER + 1;
constexpr char kDirectoryCaption[] = "Working (Command) Directory Error";
constexpr char kDirectoryText[] = "Path Not Found";
constexpr char kRunCaption[] = "Run Application Error";
constexpr UINT kFirstTask = 32;  // results below are errors

struct RunError {
    UINT code;
    const char* text;
};
constexpr std::array kRunErrors{
    RunError{0, "Out of memory"},
    RunError{2, "File not found"},
    RunError{3, "Path not found"},
    RunError{5, "Attempt to link to task"},
    RunError{6, "Library requires separate segment for each task"},
    RunError{10, "Incorrect Windows version"},
    RunError{11, "Invalid .EXE file"},
    RunError{12, "OS/2 application"},
    RunError{13, "DOS 4.0 application"},
    RunError{14, "Unknown .EXE type"},
    RunError{15, "Protected mode attempted to load earlier windows app"},
    RunError{16, "Second instance contained multiple writeable data"},
    RunError{17, "Second instance attempted to link to nonshareable DLL"},
    RunError{18, "Real mode attempted to load protected mode app"},
    RunError{START_UNMATCHEDQUOTE, "The Command Line Has An Unmatched Quote"},
};
constexpr char kUnknownError[] = "Unknown type of error";

// The table has gaps, so a code such as 4 falls through to the general text, while 2 gives "File
// not found".
const char* RunErrorText(UINT code) {
    for (const RunError& e : kRunErrors) {
        if (e.code == code) return e.text;
    }
    return kUnknownError;
}

// The program being watched: its task, 0 when none.
struct Watch {
    UINT task = 0;
    // Held apart from the task: ClearAssociatedProgramRunning drops this flag alone, and a later
    // end notice still matches the task.
    bool running = false;
};

Watch& Watched() {
    static Watch watch;
    return watch;
}

}  // namespace

void StartAssociatedProgram(HWND mainWindow) {
    Watch& w = Watched();
    w.task = 0;  // a new start forgets the program started before
    const worklog::ClientRecord& client = worklog::State().current;
    const std::string program(client.program.View());
    if (program.empty()) return;
    NotifyProgramEnd(mainWindow, kProgramEndedMessage);
    const std::string arguments(client.commandLine.View());
    const std::string directory(client.directory.View());
    const UINT result = StartProgram(program.c_str(), arguments.c_str(), directory.c_str());
    if (result == START_BADDIRECTORY) {
        CCLMessageBox(mainWindow, kDirectoryText, kDirectoryCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    if (result < kFirstTask) {
        CCLMessageBox(mainWindow, RunErrorText(result), kRunCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    w.task = result;
    w.running = true;
}

void AssociatedProgramEnded(HWND mainWindow, WPARAM wParam, LPARAM) {
    Watch& w = Watched();
    if (w.task == 0 || static_cast<UINT>(wParam) != w.task) return;
    w.task = 0;
    w.running = false;
    SendMessage(mainWindow, WM_COMMAND, CM_WORK_LOG_OFF, 0);
}

void ClearAssociatedProgramRunning() {
    Watched().running = false;
}

namespace worklog {

bool AssociatedProgramRunning() {
    return Watched().running;
}

}  // namespace worklog
