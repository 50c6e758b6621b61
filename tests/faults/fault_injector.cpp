/*
 * Decides at each fault point whether the system call goes ahead, fails or ends the process. One
 * State, shared by the whole process, holds the request and the count; Arm replaces it, and
 * FaultPoint reads VOG_FAULT into it on first use unless Arm or Disarm came earlier. FaultPoint
 * returns true to let the call proceed and false to make it fail.
 */
#include "tests/faults/fault_injector.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/system/fault_point.h"

namespace vogtest::faults {
namespace {

struct State {
    bool fromEnvironment = false;
    bool report = false;  // armed from the environment: each fault is told on stderr
    Action action = Action::kNone;
    int nth = 0;
    std::string call;
    int calls = 0;
    std::string trace;
};

State& S() {
    static State state;
    return state;
}

void ArmFromEnvironment() {
    State& s = S();
    if (s.fromEnvironment) return;
    s.fromEnvironment = true;
    const char* text = std::getenv("VOG_FAULT");
    if (text == nullptr) return;
    const std::string_view request(text);
    if (request == "count") {
        // Counting only: the number of calls is told when the process ends.
        std::atexit([] {
            std::fputs(("vog-fault: " + std::to_string(S().calls) + " calls\n").c_str(), stderr);
        });
        return;
    }
    // "kill:3:rename" splits into kind "kill", number 3 and call "rename". A kind other than
    // "kill" means fail, and a number that does not parse becomes 0, which no call matches because
    // counting starts at 1.
    const auto colon = request.find(':');
    if (colon == std::string_view::npos) return;
    const std::string_view kind = request.substr(0, colon);
    std::string_view rest = request.substr(colon + 1);
    const auto second = rest.find(':');
    const std::string call(second == std::string_view::npos ? "" : rest.substr(second + 1));
    rest = rest.substr(0, second);
    const int nth = std::atoi(std::string(rest).c_str());
    Arm(kind == "kill" ? Action::kKill : Action::kFail, nth, call);
    // Has to follow Arm, which clears the flag.
    S().report = true;
}

}  // namespace

void Arm(Action action, int nth, const std::string& call) {
    State& s = S();
    s.fromEnvironment = true;
    s.report = false;
    s.action = action;
    s.nth = nth;
    s.call = call;
    s.calls = 0;
    s.trace.clear();
}

void Disarm() {
    Arm(Action::kNone, 0);
}

int Calls() {
    return S().calls;
}

std::string Trace() {
    return S().trace;
}

}  // namespace vogtest::faults

namespace platform::system {

bool FaultPoint(const char* call) {
    using namespace vogtest::faults;
    ArmFromEnvironment();
    State& s = S();
    if (!s.call.empty() && s.call != call) return true;
    ++s.calls;
    if (s.trace.size() < 4096) s.trace.append(call).append(" ");
    // Compared for equality, so one arming makes one fault and later calls go ahead.
    if (s.action == Action::kNone || s.calls != s.nth) return true;
    if (s.report) {
        const std::string told = "vog-fault: call " + std::to_string(s.calls) + " (" + call + ")\n";
        std::fputs(told.c_str(), stderr);
    }
    if (s.action == Action::kKill) {
        ::kill(::getpid(), SIGKILL);
        ::_exit(137);
    }
    return false;
}

}  // namespace platform::system
