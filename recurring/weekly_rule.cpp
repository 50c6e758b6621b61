#include "recurring/weekly_rule.h"

#include "calendar/civil_days.h"
#include "calendar/day_number.h"
#include "calendar/year_table.h"

namespace recurring {
namespace {

// A working copy of a date whose month length and weekdays are looked up as it moves.
struct MonthCursor {
    int year;
    int month;       // [1, 12]
    int first = 0;   // weekday of the 1st, [0, 6]
    int length = 0;  // [28, 31]

    MonthCursor(int y, int m) : year(y), month(m) { Load(); }
    void Load() {
        YearInfo info{};
        first = FirstWeekday(month, year, info);
        length = MonthLength(month, info);
    }
    void NextMonth() {
        if (++month > kMonthsPerYear) {
            month = 1;
            ++year;
        }
        Load();
    }
    int WeekdayOfDay(int day) const {
        return ((first + day - 1) % kDaysPerWeek + kDaysPerWeek) % kDaysPerWeek;
    }
};

bool ValidWeekday(int weekday) {
    return weekday >= kSunday && weekday <= kSaturday;
}

// Steps forward day by day from `day`, at least one day, `times` times onto `weekday`. A stored
// day past the month's end (the 31st carried into a shorter month) steps on into the next month.
void StepOntoWeekday(MonthCursor& cursor, int& day, int weekday, int times) {
    int current = day <= cursor.length ? cursor.WeekdayOfDay(day) : -1;
    for (int found = 0; found < times;) {
        ++day;
        if (day > cursor.length) {
            cursor.NextMonth();
            day = 1;
            current = cursor.first;
        } else {
            current = current < 0 ? cursor.WeekdayOfDay(day) : (current + 1) % kDaysPerWeek;
        }
        if (current == weekday) ++found;
    }
}

constexpr int kFirstGregorianYear = 1583;  // DayNumber counts Julian dates before 15 October 1582

void Store(WeeklyRecord& record, int year, int month, int day) {
    record.date.year = static_cast<std::int16_t>(year);
    record.date.month = static_cast<std::int8_t>(month);
    record.date.day = static_cast<std::int8_t>(day);
}

}  // namespace

int WeekdayOf(CalDate date) {
    return MonthCursor(date.year, date.month).WeekdayOfDay(date.day);
}

std::int32_t DayCount(CalDate date) {
    if (date.year < kFirstGregorianYear || date.month < 1 || date.month > kMonthsPerYear) {
        return DayNumber(date);
    }
    return calendar::DaysFromCivil(date.year, date.month, date.day) + calendar::kDayNumberOf1970;
}

bool ApplyNextDateRule(WeeklyRecord& record) {
    const int weekday = record.weekday;
    if (!ValidWeekday(weekday)) return false;
    int year = record.date.year;
    const CalDate stored = record.date;
    int month = stored.month + 0;  // the stored day and month are small signed numbers
    int day = stored.day + 0;
    if (month > kMonthsPerYear) {
        month = 1;
        ++year;
    }
    if (month < 1) return false;
    MonthCursor cursor(year, month);
    if (record.Stationary()) {
        const int location = record.location;
        if (location < kFirstWeek || location > kLastWeek) return false;
        if (location == kLastWeek) {
            // Back from the last day of the month to the weekday.
            day = cursor.length;
            while (cursor.WeekdayOfDay(day) != weekday) --day;
        } else {
            // The first one from the 1st (the 1st itself counts), then a week per further week.
            day = 1;
            while (cursor.WeekdayOfDay(day) != weekday) ++day;
            day += kDaysPerWeek * (location - kFirstWeek);  // the 4th falls on the 28th at latest
        }
        Store(record, year, month, day);
        return true;
    }
    const int movement = record.movement;
    if (movement < kFewestWeeks || movement > kMostWeeks) return false;
    StepOntoWeekday(cursor, day, weekday, movement);
    Store(record, cursor.year, cursor.month, day);
    return true;
}

bool DueOn(const WeeklyRecord& record, std::int32_t today) {
    const std::int32_t date = DayCount(record.date);
    const std::int32_t early = record.appearsEarly ? date - 1 : date;
    return today == date || today == early;
}

bool CatchUp(WeeklyRecord& record, std::int32_t today) {
    if (today <= DayCount(record.date)) return false;
    WeeklyRecord moved = record;
    if (!ApplyNextDateRule(moved)) return false;
    while (DayCount(moved.date) < today) {
        ++moved.date.month;
        if (!ApplyNextDateRule(moved)) return false;
    }
    record = moved;
    return true;
}

void PlaceEntered(WeeklyRecord& record, CalDate today) {
    record.date = today;
    if (record.Stationary()) {
        record.date.day = 1;
        if (--record.date.month == 0) {
            record.date.month = kMonthsPerYear;
            --record.date.year;
        }
    }
    const std::int32_t from = DayCount(today);
    if (ApplyNextDateRule(record)) {
        while (DayCount(record.date) < from) {
            ++record.date.month;
            if (!ApplyNextDateRule(record)) break;
        }
    }
    record.inUse = 1;
}

}  // namespace recurring
