// Programs started by the caller: each is watched by a thread that waits for its end and reaps
// it, so none is left as a zombie; the ends are handed to the message loop, which posts them.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win.h"

namespace platform::system {

struct EndedProgram {
    UINT task = 0;
    int status = 0;          // the exit status, or 128 + the signal
    std::string command;     // as the transcript names it
    std::string statusText;  // "0", or "signal=TERM"
};

// The ends seen since the last call, in the order they came; the message loop posts each to the
// window NotifyProgramEnd named.
std::vector<EndedProgram> TakeEndedPrograms();
// How many ends have been taken so far.
std::uint64_t ProgramEndsTaken();
namespace detail {
// Set by a watching thread when an end arrives, cleared when the ends are taken.
inline std::atomic<bool> programEndWaiting{false};
}  // namespace detail
// Whether an end is waiting to be taken (cheap: the message loop asks on every look).
inline bool ProgramEndWaiting() {
    return detail::programEndWaiting.load();
}
// Waits at most `timeout` in real time for an end to be waiting.
bool WaitForProgramEnd(std::chrono::milliseconds timeout);
// Called from the watching thread when an end arrives, to wake a loop that sleeps.
void SetProgramEndWake(std::function<void()> wake);
// Wakes a loop that sleeps, as a program's end does (other watching threads call it too).
void WakeMessageLoop();
// Where ends are posted.
HWND ProgramEndWindow();
UINT ProgramEndMessage();

}  // namespace platform::system
