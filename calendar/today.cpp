/*
 * Copies the local clock's fields into the calendar types, day before month and minute before hour
 * as their initializers expect.
 */
#include "calendar/today.h"

#include "platform/win.h"

CalDate Today() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {static_cast<std::int16_t>(now.wYear), static_cast<std::int8_t>(now.wDay),
            static_cast<std::int8_t>(now.wMonth)};
}

ClockTime NowTime() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {static_cast<std::uint8_t>(now.wMinute), static_cast<std::uint8_t>(now.wHour)};
}

Moment Now() {
    SYSTEMTIME now;
    // Calling Today and NowTime in turn across midnight could pair the old date with the new day's
    // time.
    GetLocalTime(&now);
    return {{static_cast<std::int16_t>(now.wYear), static_cast<std::int8_t>(now.wDay),
             static_cast<std::int8_t>(now.wMonth)},
            {static_cast<std::uint8_t>(now.wMinute), static_cast<std::uint8_t>(now.wHour)}};
}
