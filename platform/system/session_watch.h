// The login session as the login manager (logind) tells it on the system bus: the computer going
// to sleep and waking again, and the session locked and unlocked. A thread of its own holds the
// bus connection and a delay inhibitor, so that a sleep waits until the message loop has handled
// it; the changes it sees are handed to the message loop, which posts them.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/system/clock.h"
#include "platform/system/unique_fd.h"
#include "platform/win.h"

namespace platform::system {

struct SessionChange {
    WPARAM kind = 0;  // SESSION_SLEEP, SESSION_WAKE, SESSION_LOCK, SESSION_UNLOCK
    std::optional<clock::LocalTime> at;  // when it came; none under a virtual clock
    UniqueFd inhibitor;                  // a sleep's delay lock: the sleep goes on once it closes
};

// Starts the watching thread unless it was started before; no bus, no login manager or no
// library: the thread ends at once and nothing ever comes.
void StartSessionWatch();
// Ends the thread, its bus connection and what it holds (tests, the end of a run).
void StopSessionWatch();

namespace detail {
// Set by the watching thread when a change arrives, cleared when the changes are taken.
inline std::atomic<bool> sessionChangeWaiting{false};
}  // namespace detail
// Whether a change is waiting to be taken (cheap: the message loop asks on every look).
inline bool SessionChangeWaiting() {
    return detail::sessionChangeWaiting.load();
}
// The changes seen since the last call, in the order they came.
std::vector<SessionChange> TakeSessionChanges();
// Waits at most `timeout` in real time for a change to be waiting.
bool WaitForSessionChange(std::chrono::milliseconds timeout);
// Counts a change that the message loop has taken (posted, or dropped when it could not be
// posted); how many so far.
void CountSessionChangeTaken();
std::uint64_t SessionChangesTaken();
// Where changes are posted (NotifySessionChange).
HWND SessionChangeWindow();
UINT SessionChangeMessage();

}  // namespace platform::system
