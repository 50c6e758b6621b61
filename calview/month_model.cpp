/*
 * Turns a month and year into a grid of day cells and decides which event each cell shows.
 * LayOutMonth fills the labels and weekdays first; PlaceEvent then offers that grid one event at a
 * time, using PlacedOn for the date match, and a cell keeps only the winning event's priority and
 * category. The category later selects an icon name.
 */
#include "calview/month_model.h"

#include <algorithm>
#include <cctype>

#include "calendar/civil_days.h"
#include "calendar/month_days.h"
#include "calendar/year_table.h"

namespace calview {

namespace {

constexpr std::array<std::string_view, kMonthsPerYear> kMonthNames{
    "January ", "February ", "March ",     "April ",   "May ",      "June ",
    "July ",    "August ",   "September ", "October ", "November ", "December ",
};
constexpr std::string_view kOutOfRange = "Out Of Range ";

// Category n sits at index n - 1, so the order is significant.
constexpr std::array<std::string_view, kCategoryCount> kIconNames{
    "BILL",    "BIRTHDAY", "COMPUTER", "INCOME", "LAW",
    "MEDICAL", "MEETING",  "NOTEPAD",  "SPORTS", "VEHICLE",
};
constexpr int kGeneralCategory = 8;  // NOTEPAD, also for any unknown category

}  // namespace

std::string Cell::LabelText() const {
    return label == 0 ? std::string() : std::to_string(label);
}

// Skips blanks, takes one optional sign and stops at the first non-digit: " -12x" gives -12, and
// text without digits gives 0.
int LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long value = 0;
    // Four digits is all a field holds; the cap only keeps a long text from overflowing.
    constexpr long kCap = 1'000'000;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = std::min(value * 10 + (text[i] - '0'), kCap);
    }
    return static_cast<int>(negative ? -value : value);
}

std::string MonthCaption(int month, int year) {
    std::string caption(calendar::IsMonth(month) ? kMonthNames[month - 1] : kOutOfRange);
    return caption + std::to_string(year);
}

MonthGrid LayOutMonth(int month, int year, CalDate today) {
    MonthGrid grid;
    grid.month = month;
    grid.year = year;
    grid.caption = MonthCaption(month, year);
    YearInfo info;
    // Must run before MonthLength, which needs the leap flag stored in info.
    const int first = FirstWeekday(month, year, info);  // [0, 6]
    const int length = MonthLength(month, info);        // [5, 31]
    const bool todaysMonth = today.month == month && today.year == year;
    for (int day = 1; day <= length; ++day) {
        Cell& cell = grid.cells[static_cast<std::size_t>(first + day - 1)];  // [0, 36]
        // Today's label is shifted by the offset, so a raw label is not always the day number.
        cell.label = todaysMonth && today.day == day ? day + kTodayLabelOffset : day;
        cell.weekday = (first + day - 1) % kDaysPerWeek;
    }
    return grid;
}

// A year or month of 0 matches any, but day 0 matches none. Day 31 with month 0 falls on 30 in
// April.
bool PlacedOn(const EventRecord& event, int day, int month, int year) {
    return event.inUse != 0 && (event.year == year || event.year == 0) &&
           (event.month == month || event.month == 0) && event.day != 0 &&
           calendar::DayInMonth(year, month, event.day) == day;
}

void PlaceEvent(MonthGrid& grid, const EventRecord& event) {
    if (event.inUse == 0 || event.day == 0) return;
    const int day = calendar::DayInMonth(grid.year, grid.month, event.day);
    if (!PlacedOn(event, day, grid.month, grid.year)) return;
    for (Cell& cell : grid.cells) {
        if (cell.label == 0 || cell.Day() != day) continue;
        // Strictly greater, so on equal priority the event placed earlier keeps the cell.
        if (event.priority > cell.priority) {
            cell.priority = event.priority;
            cell.category = event.category;
        }
        return;
    }
}

std::string_view CategoryIconName(int category) {
    if (category == 0) return {};
    // Category 11, for example, becomes 8 and yields NOTEPAD.
    if (category < 1 || category > kCategoryCount) category = kGeneralCategory;
    return kIconNames[static_cast<std::size_t>(category - 1)];
}

const std::array<std::string_view, kCategoryCount>& CategoryIconNames() {
    return kIconNames;
}

// The range test comes first so that kNoWeekday (7) never indexes the array.
bool IsWeekendDay(int weekday, const std::array<std::uint16_t, kDaysPerWeek>& weekend) {
    return weekday >= 0 && weekday < kDaysPerWeek &&
           weekend[static_cast<std::size_t>(weekday)] != 0;
}

}  // namespace calview
