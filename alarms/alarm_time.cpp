/*
 * Converts alarm times between minutes of the day and the texts of the list and the editor's
 * fields. The parsers accept incomplete entries and give a number for each of them.
 */
#include "alarms/alarm_time.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace alarms {
namespace {

template <typename... Args>
std::string Formatted(const char* format, Args... args) {
    std::array<char, 32> buffer{};
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the formats are the fixed ones above
    std::snprintf(buffer.data(), buffer.size(), format, args...);
    // The string ends at the zero that snprintf writes, so the unused rest of the buffer is left
    // out.
    return buffer.data();
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// The separator is used only in the 12-hour form; in the 24-hour form 545 gives "0905".
std::string AlarmTimeText(int time, bool clock24, char separator) {
    if (clock24) return Time24FieldText(time);
    const char separatorText[2] = {separator, '\0'};
    return Formatted("%d%s%02d %s", Hour12Of(time), separatorText, time % kMinutesPerHour,
                     IsPm(time) ? "PM" : "AM");
}

std::string Time24FieldText(int time) {
    return Formatted("%02d%02d", time / kMinutesPerHour, time % kMinutesPerHour);
}

std::string Hour12FieldText(int time) {
    return Formatted("%d", Hour12Of(time));
}

std::string MinuteFieldText(int time) {
    return Formatted("%02d", time % kMinutesPerHour);
}

int LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    int value = 0;
    // The bound stops long digit strings before the value can overflow; it never exceeds 99999.
    for (; i < text.size() && IsDigit(text[i]) && value < 10000; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

int TimeFrom24HourField(std::string_view text) {
    text = text.substr(0, kTime24FieldLength);
    // Zeros are added on the left: "730" becomes "0730", 7 * 60 + 30 = 450, and an empty field
    // becomes midnight.
    std::string padded(kTime24FieldLength - text.size(), '0');
    padded += text;
    const std::string_view all = padded;
    return LeadingNumber(all.substr(0, 2)) * kMinutesPerHour + LeadingNumber(all.substr(2, 2));
}

int TimeFrom12HourFields(std::string_view hourText, std::string_view minuteText, bool pm) {
    int hour = LeadingNumber(hourText);
    // Twelve counts as 0 before the PM half is added, so 12 AM gives 0 and 12 PM gives 720.
    if (hour == kHoursPerHalfDay) hour = 0;
    if (pm) hour += kHoursPerHalfDay;
    hour = std::clamp(hour, 0, kLastHour);
    return hour * kMinutesPerHour + LeadingNumber(minuteText);
}

}  // namespace alarms
