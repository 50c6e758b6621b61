// The month calendar's cells as plain values: which day sits in which cell, which cell is today,
// and which category icon each day shows from the events placed on it. Pure functions; the year
// table must have been built.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/date_types.h"
#include "events/event_record.h"

namespace calview {

constexpr int kGridColumns = kDaysPerWeek;  // column 0 is Sunday
constexpr int kGridRows = 6;
constexpr int kCellCount = kGridColumns * kGridRows;  // 42
// Today's cell carries its day number plus this, so its label reads 33 to 63.
constexpr int kTodayLabelOffset = 32;
constexpr int kCategoryCount = 10;

struct Cell {
    int label = 0;              // 0 = empty; the day [1, 31], or day + 32 for today
    int weekday = kNoWeekday;   // [0, 6], 7 outside the month
    std::int16_t priority = 0;  // highest priority placed so far; 0 = none
    std::int16_t category = 0;  // of the event that gave that priority; 0 = none

    // The day number the label stands for; 0 for an empty cell.
    int Day() const { return label > kTodayLabelOffset ? label - kTodayLabelOffset : label; }
    // The label as the cell's text: "" when empty, else the decimal label ("7", "39").
    std::string LabelText() const;
};

struct MonthGrid {
    int month = 0;  // as read from the month text; outside 1..12 the month is out of range
    int year = 0;
    std::string caption;  // "September 1994", "Out Of Range 1994"
    std::array<Cell, kCellCount> cells{};
};

// The number at the start of a text as the calendar reads its month and year: leading blanks
// and a sign are allowed, the first other non-digit ends the number; no digits give 0.
int LeadingNumber(std::string_view text);

// "January " ... "December " followed by the year, or "Out Of Range " and the year.
std::string MonthCaption(int month, int year);

// The days of the month laid into the cells from the weekday of the 1st, today's day marked.
// A month outside 1..12 gets 5 days starting on the weekday of the clamped month's 1st.
MonthGrid LayOutMonth(int month, int year, CalDate today);

// Whether the calendar shows `event` on `day` of the month and year: in use, year equal or 0,
// month equal or 0, and the event's day (never 0) coming on `day`: a day the month lacks (the 31st
// in April, the 29th in February of a common year) comes on its last day.
bool PlacedOn(const EventRecord& event, int day, int month, int year);

// Places one event on the grid: the cell of the day it comes on takes the event's priority and
// category when the priority is above the cell's; on a tie the event placed first keeps the cell.
void PlaceEvent(MonthGrid& grid, const EventRecord& event);

// The icon resource of a category: BILL, BIRTHDAY, ... for 1 to 10, NOTEPAD for any other
// non-zero value, "" for 0.
std::string_view CategoryIconName(int category);
// The icon names of categories 1 to 10, in order.
const std::array<std::string_view, kCategoryCount>& CategoryIconNames();

// Whether the weekday is one of the weekend days (Sunday first); 7 never is.
bool IsWeekendDay(int weekday, const std::array<std::uint16_t, kDaysPerWeek>& weekend);

}  // namespace calview
