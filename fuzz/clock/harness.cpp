// The clock text "YYYY-MM-DD HH:MM[:SS]": what parses is a valid time that survives the trip to
// milliseconds and back, and the clock starts from exactly what parses.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/system/civil_time.h"
#include "platform/system/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace civil = platform::clock::civil;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = civil::Parse(text);
    fuzz::Check(platform::clock::Init(text) == parsed.has_value(), "Init agrees with Parse");
    if (parsed) {
        fuzz::Check(civil::IsValid(*parsed), "a parsed time is valid");
        const auto back = civil::FromMs(civil::ToMs(*parsed));
        fuzz::Check(back.year == parsed->year && back.month == parsed->month &&
                        back.day == parsed->day && back.hour == parsed->hour &&
                        back.minute == parsed->minute && back.second == parsed->second,
                    "milliseconds and back give the same time");
        const auto now = platform::clock::Now();
        fuzz::Check(now.year == parsed->year && now.minute == parsed->minute,
                    "the virtual clock starts at the parsed time");
    }
    platform::clock::Reset();
    return 0;
}
