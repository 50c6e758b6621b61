// The real clock reads the system's; a virtual one counts civil milliseconds from its start,
// moved on by Advance and, when it runs on, by the real time that passes.
#include "platform/system/clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/system/civil_time.h"

namespace platform::clock {
namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
constexpr int kTmYearBase = 1900;

struct State {
    bool isVirtual = false;
    std::int64_t startMs = 0;     // civil ms of the virtual start
    std::int64_t setShiftMs = 0;  // what Set moved the virtual date and time by
    std::int64_t movedMs = 0;     // Advance, plus real time run on before the last switch
    bool runsOn = false;
    std::int64_t runMarkMs = 0;  // steady time when running on began
};

State& S() {
    static State state;
    return state;
}

std::int64_t SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Milliseconds the virtual clock has moved since its start.
std::int64_t VirtualElapsedMs() {
    const State& s = S();
    return s.movedMs + (s.runsOn ? SteadyMs() - s.runMarkMs : 0);
}

LocalTime RealNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    LocalTime t;
    t.year = local.tm_year + kTmYearBase;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    t.millisecond = static_cast<int>(now.tv_nsec / kNsPerMs);
    t.weekday = local.tm_wday;
    return t;
}

bool SetReal(const LocalTime& t) {
    tm local{};
    local.tm_year = t.year - kTmYearBase;
    local.tm_mon = t.month - 1;
    local.tm_mday = t.day;
    local.tm_hour = t.hour;
    local.tm_min = t.minute;
    local.tm_sec = t.second;
    local.tm_isdst = -1;
    const time_t seconds = mktime(&local);
    if (seconds == static_cast<time_t>(-1)) return false;
    const timespec value{seconds, static_cast<long>(t.millisecond) * kNsPerMs};
    return clock_settime(CLOCK_REALTIME, &value) == 0;
}

}  // namespace

bool Init(std::optional<std::string_view> virtualStart) {
    // Whether a virtual clock runs on is the backend's choice, which may come before or after.
    const bool runsOn = S().runsOn;
    Reset();
    S().runsOn = runsOn;
    if (!virtualStart) return true;
    const auto start = civil::Parse(*virtualStart);
    if (!start) {
        const std::string message = "vog: VOG_CLOCK \"" + std::string(*virtualStart) +
                                    "\" is not a local time YYYY-MM-DD HH:MM[:SS]\n";
        std::fputs(message.c_str(), stderr);
        return false;
    }
    State& s = S();
    s.isVirtual = true;
    s.startMs = civil::ToMs(*start);
    s.runMarkMs = SteadyMs();
    return true;
}

bool Init() {
    const char* text = std::getenv("VOG_CLOCK");
    if (text == nullptr || *text == '\0') return Init(std::nullopt);
    return Init(std::string_view(text));
}

bool IsVirtual() {
    return S().isVirtual;
}

void SetVirtualRunsOn(bool runsOn) {
    State& s = S();
    if (s.runsOn == runsOn) return;
    s.movedMs = VirtualElapsedMs();
    s.runsOn = runsOn;
    s.runMarkMs = SteadyMs();
}

std::int64_t NowMs() {
    return S().isVirtual ? VirtualElapsedMs() : SteadyMs();
}

LocalTime Now() {
    const State& s = S();
    if (!s.isVirtual) return RealNow();
    return civil::FromMs(s.startMs + s.setShiftMs + VirtualElapsedMs());
}

void Advance(std::int64_t ms) {
    if (S().isVirtual && ms > 0) S().movedMs += ms;
}

bool Set(const LocalTime& t) {
    if (!civil::IsValid(t)) return false;
    State& s = S();
    if (!s.isVirtual) return SetReal(t);
    s.setShiftMs = civil::ToMs(t) - s.startMs - VirtualElapsedMs();
    return true;
}

void Reset() {
    S() = State{};
    S().runMarkMs = SteadyMs();
}

}  // namespace platform::clock
