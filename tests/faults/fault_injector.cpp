/*
 * Decides, for each call reported to FaultPoint, whether it goes ahead, fails or ends the process.
 * One process-wide State holds the armed action, the call count and the trace. A test sets it
 * through Arm; otherwise the first FaultPoint reads VOG_FAULT. Each arming restarts the count at
 * zero, and the action strikes only when the count equals nth.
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
    // Set once the environment has been read or Arm has run, so a test's own arming, or Disarm, is
    // not overridden by VOG_FAULT.
    bool fromEnvironment = false;
    bool report = false;  // armed from the environment: each fault is told on stderr
    Action action = Action::kNone;
    int nth = 0;
    std::string call;
    int calls = 0;
    bool diskFull = false;  // after a short write: the next write fails
    // Tested before a name is added, so the trace can pass it by one name.
    std::size_t traceLimit = 4096;
    std::string trace;
};

constexpr std::size_t kCountingTraceLimit = std::size_t{1} << 24;

// Any other word, "fail" included, gives kFail.
Action ActionNamed(std::string_view kind) {
    if (kind == "kill") return Action::kKill;
    if (kind == "nospace") return Action::kNoSpace;
    if (kind == "short") return Action::kShortWrite;
    return Action::kFail;
}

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
        // Counting only: the number and names of the calls are told when the process ends.
        s.traceLimit = kCountingTraceLimit;
        // S() was built before this registration, so at exit the handler runs before the state is
        // destroyed.
        std::atexit([] {
            const std::string told =
                "vog-fault: " + std::to_string(S().calls) + " calls: " + S().trace + "\n";
            std::fputs(told.c_str(), stderr);
        });
        return;
    }
    const auto colon = request.find(':');
    if (colon == std::string_view::npos) return;
    const std::string_view kind = request.substr(0, colon);
    std::string_view rest = request.substr(colon + 1);
    // For "kill:3:rename" rest is "3:rename": the call name is cut out first, then rest shrinks to
    // "3".
    const auto second = rest.find(':');
    const std::string call(second == std::string_view::npos ? "" : rest.substr(second + 1));
    rest = rest.substr(0, second);
    const int nth = std::atoi(std::string(rest).c_str());
    Arm(ActionNamed(kind), nth, call);
    // Must follow Arm, which clears report.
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
    s.diskFull = false;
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

Fault FaultPoint(const char* call) {
    using namespace vogtest::faults;
    ArmFromEnvironment();
    State& s = S();
    // Calls of other names are neither counted nor traced.
    if (!s.call.empty() && s.call != call) return Fault::kNone;
    ++s.calls;
    if (s.trace.size() < s.traceLimit) s.trace.append(call).append(" ");
    const bool write = std::string_view(call) == "write";
    // Comes before the nth test because this write is already past nth; the flag is cleared, so
    // just one write fails.
    if (s.diskFull && write) {
        s.diskFull = false;
        return Fault::kNoSpace;
    }
    if (s.action == Action::kNone || s.calls != s.nth) return Fault::kNone;
    // If the nth call is not a write, the short write is dropped, not put off to a later one.
    if (s.action == Action::kShortWrite && !write) return Fault::kNone;
    // Told before the kill, since nothing after SIGKILL would run.
    if (s.report) {
        const std::string told = "vog-fault: call " + std::to_string(s.calls) + " (" + call + ")\n";
        std::fputs(told.c_str(), stderr);
    }
    if (s.action == Action::kKill) {
        ::kill(::getpid(), SIGKILL);
        ::_exit(137);
    }
    switch (s.action) {
        case Action::kNoSpace:
            return Fault::kNoSpace;
        case Action::kShortWrite:
            s.diskFull = true;
            return Fault::kShortWrite;
        default:
            return Fault::kIoError;
    }
}

}  // namespace platform::system
