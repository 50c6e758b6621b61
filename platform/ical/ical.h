// iCalendar (RFC 5545) files as plain values: the calendar's components with the properties a
// reminder program uses, read and written through libical. Text is UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ical {

struct Date {
    int year = 0;
    int month = 0;  // [1, 12]
    int day = 0;    // [1, 31]
    bool operator==(const Date&) const = default;
};

// A weekday of a BYDAY list: 0 Sunday ... 6 Saturday, with its place in the month or year
// (1..5 from the start, -1..-5 from the end, 0 every such weekday).
struct WeekdayPlace {
    int weekday = 0;
    int place = 0;
    bool operator==(const WeekdayPlace&) const = default;
};

enum class Frequency { None, Daily, Weekly, Monthly, Yearly, Other };

struct Rule {
    Frequency frequency = Frequency::None;
    int interval = 1;
    std::vector<int> byMonth;
    std::vector<int> byMonthDay;
    std::vector<WeekdayPlace> byDay;
    std::vector<int> bySetPos;  // which of each period's days the rule keeps (1 first, -1 last)
    std::optional<Date> until;
    int count = 0;  // 0: no count
    // Parts beyond those above (BYYEARDAY, BYWEEKNO, BYHOUR, ...), by name.
    std::vector<std::string> otherParts;
    bool operator==(const Rule&) const = default;
};

struct Component {
    std::string kind;  // "VEVENT", "VTODO", "VJOURNAL", ...
    std::string uid;
    std::string summary;
    std::vector<std::string> categories;
    int priority = 0;  // 0 undefined, 1 highest ... 9 lowest
    std::optional<Date> start;
    bool startHasTime = false;   // a date-time rather than a whole day
    bool startHasZone = false;   // with a TZID
    std::optional<Date> end;     // DTEND of a whole-day event (the day after its last)
    std::vector<Rule> rules;     // RRULEs
    bool hasExtraDates = false;  // RDATE or EXDATE
    // Display alarms, as whole days before the start at 00:00; nullopt for a trigger that is not
    // a whole number of days before the start.
    std::vector<std::optional<int>> alarmDaysBefore;
};

struct Calendar {
    std::string productId = "-//Vog//Vog iCalendar//EN";
    std::vector<Component> components;
};

std::string Write(const Calendar& calendar);

struct ParseResult {
    std::optional<Calendar> calendar;
    std::string error;  // why there is no calendar
};

// Files larger than this, and lines longer than kLargestLine, are refused before parsing.
constexpr std::size_t kLargestFile = 64u << 20;
constexpr std::size_t kLargestLine = 1u << 20;

ParseResult Parse(std::string_view text);

// Between iCalendar's UTF-8 and the Windows-1252 text of record files; characters 1252 cannot
// hold (and bytes that are not UTF-8) become "?", counted in `replaced`.
std::string ToWindows1252(std::string_view utf8, int* replaced);
std::string FromWindows1252(std::string_view text1252);

}  // namespace platform::ical
