#include "worklog/work_log.h"

#include "calendar/today.h"
#include "common/dialog_conventions.h"
#include "common/options.h"
#include "common/shared_texts.h"
#include "records/replace_file.h"
#include "support/custom_controls.h"
#include "worklog/client_file.h"
#include "worklog/log_files.h"
#include "worklog/log_record.h"
#include "worklog/record_codecs.h"
#include "worklog/session_logs.h"
#include "worklog/worklog_dialogs.h"
#include "worklog/worklog_state.h"
#include "worklog/worklog_view.h"

namespace worklog {
namespace {

using shared_texts::kCaption;
constexpr char kNotSaved[] = "An Error Occurred\r\nThe Client Was NOT Saved";
constexpr char kNotDeleted[] = "An Error Occurred\r\nThe Client Was NOT Deleted";
constexpr char kLogNotSaved[] = "An Error Occurred\r\nThe Work Log Was NOT Saved";

void Tell(HWND hwnd, const char* text) {
    CCLMessageBox(hwnd, text, kCaption, MB_OK | MB_ICONSTOP);
}

// Appends the record and says so when it did not reach the file.
bool Request(HWND hwnd, const ClientRecord& client, std::int16_t kind, const Moment& at) {
    if (WorkLogRequest(client, kind, at)) return true;
    Tell(hwnd, kLogNotSaved);
    return false;
}

bool Request(HWND hwnd, const ClientRecord& client, std::int16_t kind) {
    return Request(hwnd, client, kind, Now());
}

// Nothing logged on: the state, the menus and LastClientNumber as after a log-off.
void LeaveLoggedOff(HWND hwnd) {
    WorklogState& s = State();
    s.current = ClientRecord{};
    s.buffer = ClientRecord{};
    s.workLoggedOn = false;
    SaveLastClient(hwnd, 0);
}

// Comes last in a command, when the state already holds its new values.
void Logged(HWND hwnd) {
    RefreshJobMenu(hwnd);
    RequestWorkLineUpdate(hwnd);
}

// The client of record n into `client`; told when it cannot be read.
bool ReadClientTold(HWND hwnd, std::int32_t n, ClientRecord& client) {
    if (ReadClient(n, client)) return true;
    CCLMessageBox(hwnd, kClientFileNotRead, kCaption, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

}  // namespace

bool WorkLogRequest(const ClientRecord& client, std::int16_t kind) {
    return WorkLogRequest(client, kind, Now());
}

bool WorkLogRequest(const ClientRecord& client, std::int16_t kind, const Moment& at) {
    WorkLogRecord record;
    record.stamp = LogStamp{at.date, at.time, kind};
    WorklogState& s = State();
    if (kind == kLogOn) record.task = s.task;
    const std::string path = WorkLogPath(client.jobNumber);
    if (!FileExists(path.c_str()) && !records::ReplaceFileContent(path, {})) return false;
    if (!WorkLogFile(path).Append(record).has_value()) return false;
    // The logged-on flag follows what the file now says.
    s.workLoggedOn = kind == kLogOn;
    return true;
}

void LogOnWork(HWND hwnd) {
    SetDialogMode(kModeClientLogOn);
    if (ClientChooser(hwnd) != 1) return;
    LogOffWork(hwnd);
    WorklogState& s = State();
    if (s.workLoggedOn) return;  // the log-off before did not reach the file
    if (!ReadClientTold(hwnd, s.chosenIndex, s.buffer)) {
        Logged(hwnd);  // logged off, as the file says
        return;
    }
    s.currentIndex = s.chosenIndex;
    if (AskTask(hwnd) != 1) return;
    if (!Request(hwnd, s.buffer, kLogOn)) {
        s.buffer = ClientRecord{};
        Logged(hwnd);
        return;
    }
    s.current = s.buffer;
    SendMessage(hwnd, kStartAssociatedProgram, 0, 0);
    s.workLoggedOn = true;
    SaveLastClient(hwnd, s.currentIndex);
    Logged(hwnd);
}

void LogOffWork(HWND hwnd) {
    WorklogState& s = State();
    // Work that a sleep or a lock logged off stays off (its associated program ended).
    if (!s.workLoggedOn) {
        ForgetPausedWork();
        return;
    }
    // A log-off that did not reach the file leaves the work logged on.
    if (Request(hwnd, s.current, kLogOff)) LeaveLoggedOff(hwnd);
    Logged(hwnd);
}

void SwitchTask(HWND hwnd) {
    WorklogState& s = State();
    if (!s.workLoggedOn) return;
    const TaskText before = s.task;
    if (AskTask(hwnd) != 1) return;
    if (!Request(hwnd, s.current, kLogOff)) {
        s.task = before;  // still logged on with the task of the open log-on
    } else if (!Request(hwnd, s.current, kLogOn)) {
        LeaveLoggedOff(hwnd);
    }
    Logged(hwnd);
}

void CreateClients(HWND hwnd) {
    WorklogState& s = State();
    if (s.workLoggedOn) return;
    for (;;) {
        s.buffer = ClientRecord{};
        SetDialogMode(kModeAdd);
        if (ClientTypeDialog(hwnd) != 1 || ClientDialog(hwnd) != 1) return;
        s.buffer.startDate = Today();
        s.buffer.inUse = 1;
        const std::int32_t job = AppendClient(s.buffer);
        if (job == 0) {
            CCLMessageBox(hwnd, kNotSaved, kCaption, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        s.chosenIndex = job;
    }
}

void EditClient(HWND hwnd) {
    WorklogState& s = State();
    if (!s.workLoggedOn) return;
    SetDialogMode(kModeEdit);
    if (!ReadClientTold(hwnd, s.currentIndex, s.buffer)) return;
    if (ClientDialog(hwnd) != 1) return;
    if (WriteClient(s.currentIndex, s.buffer)) {
        s.current = s.buffer;
    } else {
        CCLMessageBox(hwnd, kNotSaved, kCaption, MB_OK | MB_ICONEXCLAMATION);
        s.buffer = s.current;  // the client stays as the file holds it
    }
    Logged(hwnd);
}

void DeleteClient(HWND hwnd) {
    WorklogState& s = State();
    if (s.workLoggedOn) return;
    SetDialogMode(kModeDelete);
    if (ClientChooser(hwnd) != 1) return;
    const std::int32_t chosen = s.chosenIndex;
    if (!ReadClientTold(hwnd, chosen, s.buffer)) return;
    if (ClientDialog(hwnd) != 1) return;
    const ClientRecord client = s.buffer;
    s.buffer = ClientRecord{};
    // The slot is emptied first: a work log is removed only once its client is gone.
    if (!WriteClient(chosen, s.buffer)) {
        CCLMessageBox(hwnd, kNotDeleted, kCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const std::string log = WorkLogPath(client.jobNumber);
    if (!DeleteFile(log.c_str()) && FileExists(log.c_str())) {
        // The work log stays, so the client comes back with it.
        WriteClient(chosen, client);
        Tell(hwnd, kNotDeleted);
    }
}

bool PauseWork(HWND hwnd, const Moment& at) {
    WorklogState& s = State();
    if (!s.workLoggedOn) return false;
    const bool written = Request(hwnd, s.current, kLogOff, at);
    if (written) {
        s.current = ClientRecord{};
        s.buffer = ClientRecord{};
    }
    Logged(hwnd);
    return written;
}

bool ResumePausedWork(HWND hwnd, std::int32_t job, const TaskText& task, const Moment& at) {
    WorklogState& s = State();
    if (s.workLoggedOn) return false;
    ClientRecord client;
    if (!ReadClient(job, client) || client.inUse == 0) return false;
    s.task = task;
    const bool written = Request(hwnd, client, kLogOn, at);
    if (written) {
        s.buffer = client;
        s.current = client;
        s.currentIndex = job;
    }
    Logged(hwnd);
    return written;
}

void ExitLogOff() {
    WorklogState& s = State();
    if (s.workLoggedOn) Request(nullptr, s.current, kLogOff);
}

bool ResumeWork(HWND owner) {
    WorklogState& s = State();
    s.current = ClientRecord{};
    s.buffer = ClientRecord{};
    const long n = ReadLastClientNumber();
    if (n <= 0 || n > INT32_MAX) return false;
    const auto job = static_cast<std::int32_t>(n);
    // A client that is gone (deleted, or its file unreadable) is not logged on again.
    if (!ReadClient(job, s.buffer) || s.buffer.inUse == 0) {
        s.buffer = ClientRecord{};
        return false;
    }
    s.current = s.buffer;
    s.currentIndex = job;
    s.workLoggedOn = true;
    if (AskTask(owner) != 1) {
        s.workLoggedOn = false;
        s.current = ClientRecord{};
        s.buffer = ClientRecord{};
        return false;
    }
    if (!Request(owner, s.current, kLogOn)) {
        LeaveLoggedOff(owner);
        return false;
    }
    return s.current.hasProgram != 0;
}

}  // namespace worklog
