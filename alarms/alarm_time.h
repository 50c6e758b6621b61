// An alarm's time of day as text, and the editor's fields read back into a time. No range check
// is made: 10:75 becomes 675 (11:15), and a 24-hour entry above 2359 names a minute that never
// comes.
#pragma once

#include <string>
#include <string_view>

namespace alarms {

constexpr int kMinutesPerHour = 60;
constexpr int kNoon = 12 * kMinutesPerHour;  // 720: from here on the time is PM
constexpr int kLastMinuteOfDay = 24 * kMinutesPerHour - 1;
constexpr int kHoursPerHalfDay = 12;
constexpr int kLastHour = 23;
constexpr std::size_t kTime24FieldLength = 4;

// The hour in 12-hour form: 12 for hours 0 and 12, h - 12 above 12, h otherwise.
constexpr int Hour12Of(int time) {
    const int hour = time / kMinutesPerHour;
    if (hour == 0 || hour == kHoursPerHalfDay) return kHoursPerHalfDay;
    return hour > kHoursPerHalfDay ? hour - kHoursPerHalfDay : hour;
}
constexpr bool IsPm(int time) {
    return time >= kNoon;
}

// "0930" on the 24-hour clock; "9:30 AM" on the 12-hour clock, with the regional separator.
std::string AlarmTimeText(int time, bool clock24, char separator);
// The 24-hour field: "%02d%02d". The 12-hour fields: the hour "%d", the minutes "%02d".
std::string Time24FieldText(int time);
std::string Hour12FieldText(int time);
std::string MinuteFieldText(int time);

// The decimal number at the start of `text` (leading blanks skipped); 0 when none.
int LeadingNumber(std::string_view text);
// The 24-hour field right-aligned in "0000" (one character c gives 000c, an empty field 0000;
// at most 4 characters are taken); the first two are the hours, the last two the minutes.
int TimeFrom24HourField(std::string_view text);
// The 12-hour fields: 12 counts as 0, PM adds 12, the hour is kept within 0 to 23.
int TimeFrom12HourFields(std::string_view hourText, std::string_view minuteText, bool pm);

}  // namespace alarms
