// A sleep, or a lock when LogOffWhenLocked is on, logs off what the automatic log-offs cover (the
// computer with Save Computer Time and Auto Computer Log Off, the work with Auto Work Log Off),
// stamped with the time it came; the wake, or the unlock, logs on again only what it logged off:
// the computer, and the same client and task without asking. A lock and a sleep each keep their
// own, so a sleep inside a lock neither logs off nor on what the lock did.
#include "worklog/session_logs.h"

#include <utility>

#include "common/options.h"
#include "common/shared_texts.h"
#include "worklog/computer_log.h"
#include "worklog/log_record.h"
#include "worklog/work_log.h"
#include "worklog/worklog.h"
#include "worklog/worklog_dialogs.h"
#include "worklog/worklog_state.h"
#include "worklog/worklog_view.h"

namespace worklog {
namespace {

using shared_texts::kCaption;
// What the login manager shows while a sleep waits for the logs.
constexpr char kWhySleepWaits[] = "Writing the time logs";

Moment MomentOf(const SYSTEMTIME& t) {
    return {{static_cast<std::int16_t>(t.wYear), static_cast<std::int8_t>(t.wDay),
             static_cast<std::int8_t>(t.wMonth)},
            {static_cast<std::uint8_t>(t.wMinute), static_cast<std::uint8_t>(t.wHour)}};
}

void Pause(HWND hwnd, SessionPause& pause, const Moment& at) {
    const Options& o = Opt();
    if (o.computerLog && o.autoComputerLogoff && ReadComputerLogState() == kLogOn) {
        if (ComputerLogRequest(hwnd, kLogOff, at)) pause.computer = true;
        RequestComputerLineUpdate(hwnd);
    }
    WorklogState& s = State();
    if (o.autoClientLogoff && s.workLoggedOn) {
        const std::int32_t job = s.currentIndex;
        const TaskText task = s.task;
        if (PauseWork(hwnd, at)) {
            pause.work = true;
            pause.job = job;
            pause.task = task;
        }
    }
    RefreshJobMenu(hwnd);
    RefreshOpenLogList();
}

void Resume(HWND hwnd, SessionPause& pause, const Moment& at) {
    const SessionPause paused = std::exchange(pause, SessionPause{});
    if (paused.computer && Opt().computerLog && ReadComputerLogState() == kLogOff) {
        ComputerLogRequest(hwnd, kLogOn, at);
        RequestComputerLineUpdate(hwnd);
    }
    if (paused.work) ResumePausedWork(hwnd, paused.job, paused.task, at);
    RefreshJobMenu(hwnd);
    RefreshOpenLogList();
}

}  // namespace

void ForgetPausedWork() {
    State().sleepPause.work = false;
    State().lockPause.work = false;
}

}  // namespace worklog

void WatchSessionWhenUseful(HWND mainWindow) {
    const Options& o = Opt();
    if ((o.computerLog && o.autoComputerLogoff) || o.autoClientLogoff)
        NotifySessionChange(mainWindow, kSessionChangedMessage, worklog::kCaption,
                            worklog::kWhySleepWaits);
}

void SessionChanged(HWND mainWindow, WPARAM change, const SYSTEMTIME* at) {
    using namespace worklog;
    SYSTEMTIME now;
    if (at == nullptr) {
        GetLocalTime(&now);
        at = &now;
    }
    const Moment moment = MomentOf(*at);
    WorklogState& s = State();
    switch (change) {
        case SESSION_SLEEP:
            Pause(mainWindow, s.sleepPause, moment);
            break;
        case SESSION_WAKE:
            Resume(mainWindow, s.sleepPause, moment);
            break;
        case SESSION_LOCK:
            if (Opt().logOffWhenLocked) Pause(mainWindow, s.lockPause, moment);
            break;
        case SESSION_UNLOCK:
            Resume(mainWindow, s.lockPause, moment);
            break;
        default:
            break;
    }
}
