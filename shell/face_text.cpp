/*
 * Works out the face's date texts from plain numbers and keeps no state between calls. The month
 * grid is built as one stream of three-character cells cut into rows of a week, while the weekday
 * name and the days left come from simple counting.
 */
#include "shell/face_text.h"

#include "calendar/month_days.h"
#include "common/shared_texts.h"

namespace {

constexpr int kGridCells = 42;
constexpr int kTwoDigitDays = 10;
using shared_texts::kWeekdayNames;
constexpr char kWeekdayError[] = "Weekday Error";
constexpr int kLeapDaysAfterFebruary = 365;
constexpr int kDaysCountedFromDayOfYear = 366;

std::string Cell(int day, int monthLength) {
    if (day > monthLength) return "   ";
    std::string cell = day < kTwoDigitDays ? " " : "";
    cell += std::to_string(day);
    cell += ' ';
    return cell;
}

}  // namespace

// With `firstWeekday` 3 and 31 days, the first row is three blanks and days 1 to 4. The loop still
// offers 42 day cells, so short months fill all six rows with blanks, and `add` drops the three
// cells left over.
std::array<std::string, kGridRows> MonthGridRows(int firstWeekday, int monthLength) {
    std::array<std::string, kGridRows> rows;
    std::string row;
    int cellsInRow = 0;
    std::size_t rowsDone = 0;
    auto add = [&](const std::string& cell) {
        if (rowsDone >= rows.size()) return;
        row += cell;
        if (++cellsInRow == kDaysPerWeek) {
            rows[rowsDone++] = row;
            row.clear();
            cellsInRow = 0;
        }
    };
    for (int i = 0; i < firstWeekday && i < kDaysPerWeek; ++i) add("   ");
    for (int day = 1; day <= kGridCells; ++day) add(Cell(day, monthLength));
    return rows;
}

std::string WeekdayNameOf(int firstWeekday, int day) {
    int weekday = firstWeekday;
    // A start above `kSaturday` never meets the wrap test, so it ends in the error text.
    for (int d = 1; d < day; ++d) weekday = weekday == kSaturday ? kSunday : weekday + 1;
    if (weekday < kSunday || weekday > kSaturday) return kWeekdayError;
    return kWeekdayNames[static_cast<std::size_t>(weekday)];
}

int DaysLeftInYear(CalDate date, bool leapYear) {
    const int dayOfYear = DayOfYear(date.day, date.month, leapYear ? 1 : 0);
    if (leapYear && date.month >= calendar::kMarch) return kLeapDaysAfterFebruary - dayOfYear;
    return kDaysCountedFromDayOfYear - dayOfYear;
}
