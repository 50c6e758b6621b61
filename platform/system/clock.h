// The platform's clock: real, or virtual when VOG_CLOCK names a starting local time. Headless, a
// virtual clock stands still except when the automation driver moves it on.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::clock {

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    int weekday = 0;  // 0 = Sunday
};

// Reads VOG_CLOCK (or the given text, for tests): "YYYY-MM-DD HH:MM[:SS]".
// Returns false for a text that does not parse (the run then does not start).
bool Init(std::optional<std::string_view> virtualStart);
bool Init();  // from the environment
bool IsVirtual();
// Whether a virtual clock runs on in real time from its start (interactive backends) or only moves
// through Advance (headless).
void SetVirtualRunsOn(bool runsOn);

// Milliseconds on a monotonic scale that follows the virtual clock; timers are due against it.
std::int64_t NowMs();
LocalTime Now();
// Moves a virtual clock on; a real clock ignores it.
void Advance(std::int64_t ms);
// Sets the local date and time; a virtual clock moves, a real one asks the system, keeping
// nothing else. Returns false when the system refuses.
bool Set(const LocalTime& t);

void Reset();  // back to the real clock, for tests

}  // namespace platform::clock
