// The message queue: posted and sent messages, dispatch, the synthesized paint and timer
// messages, the quit message, and the idle moments handed to the backend.
#include <algorithm>

#include "platform/core/dialog.h"
#include "platform/core/handles.h"
#include "platform/core/session_messages.h"
#include "platform/core/state.h"
#include "platform/core/windows.h"
#include "platform/gdi/font_files.h"
#include "platform/system/clock.h"
#include "platform/system/events.h"
#include "platform/system/programs.h"
#include "platform/system/session_watch.h"
#include "platform/system/trace.h"

using namespace platform::core;

namespace {

// Serves the program's message loop from one shared state: a queue of posted messages, a quit
// flag, the set of windows needing paint and the timer list. Take consults them in that order,
// making quit, paint and timer messages on demand instead of queuing them. The blocking calls
// probe without removing, and between probes they present dirty surfaces and wait in the backend
// until input or the next timer. Sent messages skip the queue and call the window procedure
// directly.
bool Matches(const MSG& m, HWND filter, UINT first, UINT last) {
    if (filter && m.hwnd != filter && TopLevelOf(m.hwnd) != filter) return false;
    if (first == 0 && last == 0) return true;
    return m.message >= first && m.message <= last;
}

// The window to paint next: parents before their children.
std::optional<HWND> NextPaint(HWND filter) {
    std::optional<HWND> best;
    int bestDepth = 1 << 30;
    for (std::uint32_t id : S().needsPaint) {
        HWND hwnd = ToHandle<HWND>(id);
        // A window that is not on screen keeps its place in the set and is painted once it shows.
        if (!ShownOnScreen(hwnd)) continue;
        if (filter && TopLevelOf(hwnd) != filter && hwnd != filter) continue;
        int depth = 0;
        for (Window* w = Find(hwnd); w && w->parent; w = Find(w->parent)) ++depth;
        // Strictly less, so among windows of equal depth the first in the set's order wins.
        if (depth < bestDepth) {
            best = hwnd;
            bestDepth = depth;
        }
    }
    return best;
}

Timer* NextDueTimer(HWND filter, std::int64_t now) {
    Timer* best = nullptr;
    for (Timer& t : S().timers) {
        if (filter && TopLevelOf(t.hwnd) != filter && t.hwnd != filter) continue;
        // The longest overdue timer goes first: at 100, one due at 70 beats one due at 90.
        if (t.due <= now && (!best || t.due < best->due)) best = &t;
    }
    return best;
}

// Runs as a key message is removed from the queue, so GetKeyState answers for the input the
// program has taken so far, not for keys still queued.
void UpdateKeyState(const MSG& m) {
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN)
        S().keyDown[static_cast<int>(m.wParam)] = true;
    if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP)
        S().keyDown[static_cast<int>(m.wParam)] = false;
}

void PresentDirty() {
    CoreState& s = S();
    if (!s.anySurfaceDirty) return;
    // Cleared before the loop, so that a surface marked dirty while presenting is not forgotten
    // but shown next time.
    s.anySurfaceDirty = false;
    for (HWND top : s.topLevels) {
        Window* w = Find(top);
        if (w && w->surfaceDirty) {
            w->surfaceDirty = false;
            if (w->surface) w->surface->Flush();
            s.backend->Present(top);
        }
    }
}

// Takes the next message without waiting; false when there is none.
// The ends of started programs, seen by their watching threads, become posted messages.
void PostProgramEnds() {
    if (!platform::system::ProgramEndWaiting()) return;
    for (const platform::system::EndedProgram& e : platform::system::TakeEndedPrograms()) {
        platform::trace::Line("ended " + platform::trace::Quote(e.command) + " " + e.statusText);
        HWND window = platform::system::ProgramEndWindow();
        // Without a living window to tell, the end is only written to the transcript.
        if (window && IsWindow(window)) {
            PostMessage(window, platform::system::ProgramEndMessage(), e.task,
                        static_cast<LPARAM>(e.status));
        }
    }
}

// The answers to desktop notifications (an action invoked, a close) become posted messages.
void PostNotificationAnswers() {
    if (!platform::system::NotificationAnswerWaiting()) return;
    HWND window = platform::system::NotificationAnswerWindow();
    const UINT message = platform::system::NotificationAnswerMessage();
    for (const platform::system::NotificationAnswer& a :
         platform::system::TakeNotificationAnswers()) {
        if (window && IsWindow(window)) PostMessage(window, message, a.tag, a.answer);
    }
}

// True when Take could find nothing whatever it is asked for: no message queued, no quit, no
// window waiting for WM_PAINT (or a backend that paints when looked at), no timer, and no
// started program's end, notification answer or session change to post. A peek into an empty
// queue (a counted pump) stops there.
bool NothingToTake(const CoreState& s) {
    return s.queue.empty() && !s.quitPosted && s.timers.empty() &&
           !platform::system::ProgramEndWaiting() &&
           !platform::system::NotificationAnswerWaiting() &&
           !platform::system::SessionChangeWaiting() && (!s.paintsEagerly || s.needsPaint.empty());
}

// Whatever happens in the window procedure, a session change's message is done with after it.
class SessionMessageGuard {
  public:
    explicit SessionMessageGuard(const MSG& msg) : m_msg(msg) {}
    SessionMessageGuard(const SessionMessageGuard&) = delete;
    SessionMessageGuard& operator=(const SessionMessageGuard&) = delete;
    ~SessionMessageGuard() { SessionMessageDone(m_msg); }

  private:
    const MSG& m_msg;
};

bool Take(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
    PostProgramEnds();
    PostNotificationAnswers();
    PostSessionChanges();
    CoreState& s = S();
    auto& q = s.queue;
    if (!q.empty()) {
        auto it = std::find_if(q.begin(), q.end(),
                               [&](const MSG& m) { return Matches(m, filter, first, last); });
        if (it != q.end()) {
            *msg = *it;
            if (remove) {
                q.erase(it);
                UpdateKeyState(*msg);
            }
            return true;
        }
    }
    if (s.quitPosted && (first == 0 || (WM_QUIT >= first && WM_QUIT <= last))) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, 0, {}};
        if (remove) s.quitPosted = false;
        return true;
    }
    const bool wantPaint = !s.needsPaint.empty() &&
                           (first == 0 || (WM_PAINT >= first && WM_PAINT <= last)) &&
                           s.paintsEagerly;
    if (wantPaint) {
        if (auto hwnd = NextPaint(filter)) {
            *msg = MSG{*hwnd, WM_PAINT, 0, 0, 0, {}};
            return true;
        }
    }
    const bool wantTimer =
        !s.timers.empty() && (first == 0 || (WM_TIMER >= first && WM_TIMER <= last));
    if (wantTimer) {
        const std::int64_t now = platform::clock::NowMs();
        if (Timer* t = NextDueTimer(filter, now)) {
            *msg = MSG{t->hwnd,
                       WM_TIMER,
                       t->id,
                       reinterpret_cast<LPARAM>(t->proc),
                       static_cast<DWORD>(now),
                       {}};
            if (remove) t->due = now + t->period;
            return true;
        }
    }
    return false;
}

// Empty without timers. The deadline can already have passed, and it disregards window filters.
std::optional<std::int64_t> NextDeadlineOfTimers() {
    std::optional<std::int64_t> next;
    for (const Timer& t : S().timers) {
        if (!next || t.due < *next) next = t.due;
    }
    return next;
}

}  // namespace

namespace platform::core {

std::optional<std::int64_t> NextTimerDeadline() {
    return NextDeadlineOfTimers();
}

}  // namespace platform::core

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
    MSG probe;
    while (!Take(&probe, hwnd, first, last, false)) {
        PresentDirty();
        // What was learnt of the fonts is kept once there is nothing to do, not only at a normal
        // end: a session ended by a signal (a logout) would ask fontconfig again at every start.
        platform::gdi::SaveFontFiles();
        CurrentBackend().WaitForInput(NextDeadlineOfTimers());
    }
    Take(msg, hwnd, first, last, true);
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

namespace {

[[gnu::noinline]] BOOL PeekQueued(MSG* msg, HWND hwnd, UINT first, UINT last, bool take) {
    CoreState& s = S();
    if (!NothingToTake(s) && Take(msg, hwnd, first, last, take)) return TRUE;
    PresentDirty();
    s.backend->PollInput();
    if (NothingToTake(s)) return FALSE;
    return Take(msg, hwnd, first, last, take) ? TRUE : FALSE;
}

[[gnu::noinline]] BOOL TakeArrived(MSG* msg, HWND hwnd, UINT first, UINT last, bool take) {
    return Take(msg, hwnd, first, last, take) ? TRUE : FALSE;
}

}  // namespace

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT remove) {
    const bool take = (remove & PM_REMOVE) != 0;
    CoreState& s = S();
    if (!NothingToTake(s) || s.anySurfaceDirty) return PeekQueued(msg, hwnd, first, last, take);
    // An empty queue with nothing to present, the usual pass of a tight pump (the splash's counted
    // one): only the backend's input is asked for, on a path kept short.
    s.backend->PollInput();
    if (NothingToTake(s)) return FALSE;
    return TakeArrived(msg, hwnd, first, last, take);
}

BOOL TranslateMessage(const MSG* msg) {
    if (!msg) return FALSE;
    // Key messages made by our backends carry the character the key types in bits 16-23.
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
    // An `lParam` of 0x00410000 gives 0x41, "A". Zero means the key types nothing.
    const auto ch = static_cast<unsigned char>((msg->lParam >> 16) & 0xFF);
    if (!ch) return FALSE;
    const UINT charMessage = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // Goes to the front, so the character arrives before anything already queued, such as the
    // key's release.
    S().queue.push_front(MSG{msg->hwnd, charMessage, ch, msg->lParam, msg->time, msg->pt});
    return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg || !msg->hwnd) return 0;
    const SessionMessageGuard done(*msg);
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, static_cast<UINT>(msg->wParam), msg->time);
        return 0;
    }
    if (!Find(msg->hwnd)) return 0;
    if (ModelessDialogKey(*msg)) return 0;
    return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void PostQuitMessage(int exitCode) {
    // A flag, not a queued message: calling again before it is taken just replaces the exit code.
    S().quitPosted = true;
    S().quitCode = exitCode;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        for (HWND top : S().topLevels)
            S().queue.push_back(MSG{top, message, wParam, lParam, 0, {}});
        return TRUE;
    }
    // A null window is accepted and queued, but DispatchMessage drops such a message, so the loop
    // must handle it itself.
    if (hwnd && !Find(hwnd)) return FALSE;
    S().queue.push_back(MSG{hwnd, message, wParam, lParam, 0, {}});
    return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        // Iterates over a copy, because a procedure may create or destroy top-level windows; the
        // lookup skips those gone meanwhile.
        for (HWND top : std::vector<HWND>(S().topLevels)) {
            if (Find(top)) SendMessage(top, message, wParam, lParam);
        }
        return 0;
    }
    Window* w = Find(hwnd);
    if (!w || !w->proc) return 0;
    return w->proc(hwnd, message, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

// ---- Timers ----------------------------------------------------------------------------------

UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc) {
    if (hwnd && !Find(hwnd)) return 0;
    // At least 1 ms; with a period of 0 the timer would be due again the moment it was taken.
    const std::int64_t period = std::max<UINT>(elapseMs, 1);
    const std::int64_t due = platform::clock::NowMs() + period;
    // The same window and id restart the existing timer with the new period and callback instead
    // of adding a second one.
    for (Timer& t : S().timers) {
        if (t.hwnd == hwnd && t.id == id) {
            t.period = period;
            t.due = due;
            t.proc = proc;
            return id ? id : 1;
        }
    }
    S().timers.push_back(Timer{hwnd, id, period, due, proc});
    // 0 reports failure, so a timer with id 0 is answered with 1.
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT id) {
    const auto before = S().timers.size();
    std::erase_if(S().timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    return S().timers.size() != before ? TRUE : FALSE;
}

short GetKeyState(int virtualKey) {
    auto it = S().keyDown.find(virtualKey);
    // A held key sets the top bit, which makes the short negative; a key never seen counts as up.
    return (it != S().keyDown.end() && it->second) ? static_cast<short>(0x8000) : 0;
}
