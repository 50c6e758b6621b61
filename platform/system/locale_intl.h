// Regional keys of WIN.INI's [intl] taken from the POSIX locale of the environment, for the keys a
// win.ini does not hold. The "C" and "POSIX" locales have no opinion, so runs that do not set a
// locale read the program's own defaults. Values are Windows-1252; one that 1252 cannot hold is
// left out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::system::intl {

using Values = std::vector<std::pair<std::string, std::string>>;  // key, value

// The value of one key (any letter case) from the locale; computed once, until reset.
std::optional<std::string> LocaleValue(std::string_view key);

// Adds key = the UTF-8 text as Windows-1252; an empty text, or one 1252 cannot hold, adds nothing.
void AddValue(Values& out, std::string_view key, std::string_view utf8);
// From a date format of the C library (UTF-8, as D_FMT gives it): iDate, sDate, sShortDate.
void AddDateKeys(std::string_view dateFormat, Values& out);
// From a time format (T_FMT): iTime, sTime.
void AddTimeKeys(std::string_view timeFormat, Values& out);
// A currency string as CRNCYSTR gives it, its first character telling where it goes: sCurrency.
void AddCurrencyKey(std::string_view currencyString, Values& out);

}  // namespace platform::system::intl
