// The window system's time calls on top of the platform clock.
#include "platform/system/clock.h"
#include "platform/win.h"

// Keeps the low 32 bits of the millisecond count, so 4,294,967,301 ms reads as 5; the difference
// of two ticks taken as DWORD stays right across one wrap.
DWORD GetTickCount() {
    // Wraps after 49.7 days, as the tick count always has.
    return static_cast<DWORD>(static_cast<std::uint64_t>(platform::clock::NowMs()));
}

void GetLocalTime(SYSTEMTIME* st) {
    if (st == nullptr) return;
    // A single reading fills all the fields, so they cannot straddle a change of second or day.
    const platform::clock::LocalTime t = platform::clock::Now();
    st->wYear = static_cast<WORD>(t.year);
    st->wMonth = static_cast<WORD>(t.month);
    st->wDayOfWeek = static_cast<WORD>(t.weekday);
    st->wDay = static_cast<WORD>(t.day);
    st->wHour = static_cast<WORD>(t.hour);
    st->wMinute = static_cast<WORD>(t.minute);
    st->wSecond = static_cast<WORD>(t.second);
    st->wMilliseconds = static_cast<WORD>(t.millisecond);
}

BOOL SetLocalTime(const SYSTEMTIME* st) {
    if (st == nullptr) return FALSE;
    // The caller's wDayOfWeek is ignored, and no field is range-checked here: clock::Set's answer
    // decides the result.
    platform::clock::LocalTime t;
    t.year = st->wYear;
    t.month = st->wMonth;
    t.day = st->wDay;
    t.hour = st->wHour;
    t.minute = st->wMinute;
    t.second = st->wSecond;
    t.millisecond = st->wMilliseconds;
    return platform::clock::Set(t) ? TRUE : FALSE;
}
