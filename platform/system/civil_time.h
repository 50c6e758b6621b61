// Local civil time as a plain count: days from 1970-01-01 in the proleptic Gregorian calendar, and
// milliseconds on that scale. A virtual clock runs on this count, so it never meets a time zone
// or a daylight-saving jump and reads the same on every machine.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/system/clock.h"

namespace platform::clock::civil {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerDay = 86'400'000;

bool IsValid(const LocalTime& t);  // month, day of that month, hour, minute, second, ms in range
std::int64_t DaysFromCivil(int year, int month, int day);
std::int64_t ToMs(const LocalTime& t);  // t must be valid
LocalTime FromMs(std::int64_t ms);      // fills the weekday too
// "YYYY-MM-DD HH:MM[:SS]", with exactly those digits; nullopt when it does not parse or a field
// is out of range.
std::optional<LocalTime> Parse(std::string_view text);

}  // namespace platform::clock::civil
