/*
 * Looks up month lengths and day sums in the common-year tables and steps a date back one day in
 * place. PreviousCalendarDay relies on PreviousDay for the step and then corrects only a landing
 * in a leap year's February.
 */
#include "calendar/month_days.h"

using calendar::IsMonth;

int MonthLengthCommon(int month) {
    if (!IsMonth(month)) return 0;
    return calendar::kCommonMonthLength[static_cast<std::size_t>(month - 1)];
}

int DayOfYear(int day, int month, int flag) {
    const int before =
        IsMonth(month) ? calendar::kDaysBeforeMonth[static_cast<std::size_t>(month - 1)] : 0;
    return before + day - (flag != 0 ? 1 : 0);
}

bool DayFitsMonth(int month, int day) {
    if (month == 0 || day == 0) return true;
    return day <= MonthLengthCommon(month);
}

void PreviousDay(CalDate& date) {
    int day = date.day - 1;
    if (day >= 1) {
        date.day = static_cast<std::int8_t>(day);
        return;
    }
    int month = date.month - 1;
    int year = date.year;
    if (month < 1) {
        month = kMonthsPerYear;
        --year;
        if (year < 1) year = 0;
    }
    date.month = static_cast<std::int8_t>(month);
    date.year = static_cast<std::int16_t>(year);
    date.day = static_cast<std::int8_t>(MonthLengthCommon(month));
}

void PreviousCalendarDay(CalDate& date) {
    // Taken before PreviousDay overwrites the day: 1 March 2000 steps to 28 February, and this
    // flag lets it become the 29th, while 29 February 2000 must stay at 28.
    const bool firstOfMonth = date.day <= 1;
    PreviousDay(date);
    // Stepping back into February of a leap year lands on its 29th.
    if (firstOfMonth && date.month == calendar::kFebruary && IsGregorianLeapYear(date.year)) {
        date.day = static_cast<std::int8_t>(MonthLengthCommon(calendar::kFebruary) + 1);  // [29]
    }
}
