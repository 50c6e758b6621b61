// The regional settings of win.ini's [intl] section, read into one shared record.
#pragma once

#include <string_view>

// The three date layouts the program distinguishes.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

struct RegionalSettings {
    char dateSeparator = '/';
    int dateOrderCode = 1;  // [1, 6], from the short-date picture
    bool clock24 = false;
    char timeSeparator = ':';
    int currencyDigits = 2;  // [0, kMaxCurrencyDigits]
    char currencySymbol = '$';
    char decimalChar = '.';

    DateOrder Order() const;
};

namespace calendar {

// More decimals than a double carries make no sense; larger values from win.ini are cut to this.
constexpr int kMaxCurrencyDigits = 15;
// At most this many characters of the short-date picture are looked at.
constexpr int kShortDatePictureLength = 9;

// The date order code (1..6) of a short-date picture and its separator; 1 when the picture does not
// name three components.
int DateOrderCodeOf(std::string_view picture, char separator);
DateOrder DateOrderOfCode(int code);

// Back to the defaults (tests, a fresh start).
void ResetRegionalSettings();
// Replaces the shared record (tests, and anything that knows the values already).
void SetRegionalSettings(const RegionalSettings& settings);

}  // namespace calendar

// Reads the [intl] keys of win.ini; keys that are missing take their defaults.
void ReadRegionalSettings();
// The shared record as last read.
const RegionalSettings& Regional();
