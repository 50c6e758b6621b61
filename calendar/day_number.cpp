#include "calendar/day_number.h"

#include <cmath>

namespace {

// The first day of the Gregorian calendar, as year * 10000 + month * 100 + day.
constexpr double kGregorianStart = 15821015.0;
constexpr float kDaysPerJulianYear =
    365.25f;  // single precision: the year term is rounded as a float
constexpr double kDaysPerMonthFactor = 30.6001;
constexpr std::int32_t kDayNumberOffset = 1720994;

}  // namespace

std::int32_t DayNumber(CalDate date) {
    int year = date.year;    // [-32768, 32767]
    int month = date.month;  // [1, 12] for a real date
    const int day = date.day;
    if (year < 0) ++year;  // no year 0 between 1 B.C. and A.D. 1
    if (month == 1 || month == 2) {
        --year;  // January and February are months 13 and 14 of the year before
        month += kMonthsPerYear;
    }
    int correction = 0;
    const double stamp = year * 10000.0 + month * 100.0 + day;
    if (stamp >= kGregorianStart) {
        const int centuries = year / 100;
        correction = 2 - centuries + centuries / 4;
    }
    // The products are formed in extended precision before they are cut toward zero.
    const long double yearDays = static_cast<long double>(kDaysPerJulianYear) * year;
    const long double monthDays = static_cast<long double>(kDaysPerMonthFactor) * (month + 1);
    const auto sum = static_cast<std::int64_t>(std::trunc(yearDays)) +
                     static_cast<std::int64_t>(std::trunc(monthDays)) + day + correction +
                     kDayNumberOffset;
    return static_cast<std::int32_t>(sum);
}
