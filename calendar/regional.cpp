/*
 * Reads the date, time and currency keys of [intl] into one static record that Regional() hands
 * out by reference. The date order is worked out from the short-date picture: DateOrderCodeOf
 * finds its components and looks up a code from 1 to 6, and RegionalSettings::Order reduces that
 * code to one of three layouts. Before the first read the record holds the defaults of
 * RegionalSettings.
 */
#include "calendar/regional.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/win.h"

namespace calendar {
namespace {

// Built on first use and then assigned in place, so a reference from Regional() stays valid and
// shows later changes.
RegionalSettings& State() {
    static RegionalSettings settings;
    return settings;
}

enum class Component { None, Month, Day, Year };

Component ComponentOf(char c) {
    switch (c) {
        case 'M':
            return Component::Month;
        case 'D':
            return Component::Day;
        case 'Y':
            return Component::Year;
        default:
            return Component::None;
    }
}

struct OrderRow {
    Component first;
    Component second;
    int code;
};
// Once the first two components are known and differ, the third is settled, so six pairs cover all
// orders.
constexpr std::array<OrderRow, 6> kOrderCodes = {{
    {Component::Month, Component::Day, 1},
    {Component::Month, Component::Year, 2},
    {Component::Day, Component::Month, 3},
    {Component::Day, Component::Year, 4},
    {Component::Year, Component::Day, 5},
    {Component::Year, Component::Month, 6},
}};
constexpr int kDefaultOrderCode = 1;
constexpr int kDayMonthYearCode = 3;
constexpr int kYearMonthDayCode = 6;

constexpr const char* kIntl = "intl";
constexpr DWORD kValueSize = 32;

// The first character of a [intl] text key; an empty or missing value keeps the default.
char ReadFirstChar(const char* key, char fallback) {
    const char defaultText[2] = {fallback, '\0'};
    std::array<char, kValueSize> buffer{};
    GetProfileString(kIntl, key, defaultText, buffer.data(), kValueSize);
    // A key that is present but empty yields an empty string, not the default passed in, hence
    // this second fallback.
    return buffer[0] != '\0' ? buffer[0] : fallback;
}

}  // namespace

int DateOrderCodeOf(std::string_view picture, char separator) {
    std::string text(picture.substr(0, kShortDatePictureLength));
    // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
    // char beyond ASCII can have.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (text.empty()) return kDefaultOrderCode;

    // The component after each separator; the character after the text's end is none.
    auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    // With '/' as separator, "dd/MM/yy" gives Day, Month and Year and so code 3; with '-' no
    // separator is found and the default 1 results.
    const Component first = ComponentOf(text[0]);
    Component second = Component::None;
    Component third = Component::None;
    std::size_t pos = text.find(separator);
    if (pos != std::string::npos) {
        second = ComponentOf(at(pos + 1));
        pos = text.find(separator, pos + 1);
        if (pos != std::string::npos) third = ComponentOf(at(pos + 1));
    }
    if (first == Component::None || second == Component::None || third == Component::None) {
        return kDefaultOrderCode;
    }
    for (const auto& row : kOrderCodes) {
        if (row.first == first && row.second == second) return row.code;
    }
    return kDefaultOrderCode;  // two equal components
}

DateOrder DateOrderOfCode(int code) {
    // Codes 1, 2, 4 and 5, and numbers outside the range, fall through to month-day-year.
    if (code == kDayMonthYearCode) return DateOrder::DayMonthYear;
    if (code == kYearMonthDayCode) return DateOrder::YearMonthDay;
    return DateOrder::MonthDayYear;
}

void ResetRegionalSettings() {
    State() = RegionalSettings{};
}

void SetRegionalSettings(const RegionalSettings& settings) {
    State() = settings;
}

}  // namespace calendar

DateOrder RegionalSettings::Order() const {
    return calendar::DateOrderOfCode(dateOrderCode);
}

void ReadRegionalSettings() {
    using namespace calendar;
    const RegionalSettings defaults;
    RegionalSettings settings;
    // The separator comes first because DateOrderCodeOf needs it to split the picture.
    settings.dateSeparator = ReadFirstChar("sDate", defaults.dateSeparator);

    std::array<char, kShortDatePictureLength + 1> picture{};
    GetProfileString(kIntl, "sShortDate", "", picture.data(), static_cast<DWORD>(picture.size()));
    settings.dateOrderCode = DateOrderCodeOf(picture.data(), settings.dateSeparator);

    settings.clock24 =
        static_cast<int>(GetProfileInt(kIntl, "iTime", defaults.clock24 ? 1 : 0)) != 0;
    settings.timeSeparator = ReadFirstChar("sTime", defaults.timeSeparator);
    const int digits =
        static_cast<int>(GetProfileInt(kIntl, "iCurrDigits", defaults.currencyDigits));
    settings.currencyDigits = std::clamp(digits, 0, kMaxCurrencyDigits);
    settings.currencySymbol = ReadFirstChar("sCurrency", defaults.currencySymbol);
    settings.decimalChar = ReadFirstChar("sDecimal", defaults.decimalChar);
    State() = settings;
}

const RegionalSettings& Regional() {
    return calendar::State();
}
