/*
 * Answers weekday and leap questions by two lookups: the year gives a kind from 0 to 13, and the
 * kind gives its YearInfo. BuildYearTable fills both arrays and must run before the lookups, which
 * do not check the built flag. FirstWeekday also hands back the year's information, which
 * MonthLength then takes.
 */
#include "calendar/year_table.h"

#include <algorithm>
#include <array>

#include "calendar/month_days.h"

namespace calendar {
namespace {

// The two arrays of the table: the 14 kinds of year and one kind index per year.
struct YearTableState {
    std::array<YearInfo, kYearInfoKinds> kinds{};
    std::array<std::uint8_t, kTableYears> indexes{};
    bool built = false;
};

YearTableState& State() {
    static YearTableState state;
    return state;
}

constexpr int kWeekdayOf1850 = 2;  // 1 January 1850 was a Tuesday
constexpr int kOutOfRangeMonthLength = 5;

int ClampYear(int year) {
    return std::clamp(year, kFirstTableYear, kLastTableYear);
}

}  // namespace

void ResetYearTable() {
    State() = YearTableState{};
}

bool YearTableBuilt() {
    return State().built;
}

std::uint8_t YearTableIndex(int year) {
    return State().indexes[static_cast<std::size_t>(ClampYear(year) - kFirstTableYear)];
}

}  // namespace calendar

using namespace calendar;

void BuildYearTable() {
    auto& state = State();
    for (int kind = 0; kind < kYearInfoKinds; ++kind) {
        // Kind 9, for example, is weekday 2 in a leap year: 9 % 7 = 2 and 9 / 7 = 1.
        state.kinds[static_cast<std::size_t>(kind)] = {
            static_cast<std::int16_t>(kind % kDaysPerWeek),
            static_cast<std::int16_t>(kind / kDaysPerWeek)};
    }
    int weekday = kWeekdayOf1850;  // [0, 6]
    for (int year = kFirstTableYear; year <= kLastTableYear; ++year) {
        const bool leap = IsGregorianLeapYear(year);
        state.indexes[static_cast<std::size_t>(year - kFirstTableYear)] =
            static_cast<std::uint8_t>((leap ? kDaysPerWeek : 0) + weekday);
        // A common year moves the weekday on by one and a leap year by two: 1852 starts on 4, so
        // 1853 starts on (4 + 366) % 7 = 6.
        weekday = (weekday + (leap ? 366 : 365)) % kDaysPerWeek;
    }
    state.built = true;
}

YearInfo YearInfoOf(std::int16_t year) {
    return State().kinds[YearTableIndex(year)];
}

int FirstWeekday(int month, int year, YearInfo& info) {
    month = std::clamp(month, 1, kMonthsPerYear);
    // Clamped before the cast, so a year too big for 16 bits cannot wrap.
    info = YearInfoOf(static_cast<std::int16_t>(ClampYear(year)));
    int weekday =
        (info.weekday + kDaysBeforeMonth[static_cast<std::size_t>(month - 1)]) % kDaysPerWeek;
    // The day table leaves out 29 February. March 2000: (6 + 59) % 7 = 2, plus one is 3, a
    // Wednesday.
    if (month >= kMarch && info.leap == 1) weekday = (weekday + 1) % kDaysPerWeek;
    return weekday;
}

int MonthLength(int month, YearInfo info) {
    if (!IsMonth(month)) return kOutOfRangeMonthLength;
    if (month == kFebruary && info.leap == 1) return 29;
    return kCommonMonthLength[static_cast<std::size_t>(month - 1)];
}
