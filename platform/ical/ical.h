// iCalendar (RFC 5545) files as plain values: the calendar's components with the properties a
// reminder program uses, read component by component and written as they come, through libical.
// Text is UTF-8; dates are the dates the process's local clock (its TZ) sees.
#pragma once

#include <iosfwd>
#include <map>
#include <memory>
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
    // Earlier dates first (for dates with months and days in range).
    bool operator<(const Date& other) const { return Order() < other.Order(); }
    bool operator>(const Date& other) const { return other < *this; }
    bool operator>=(const Date& other) const { return !(*this < other); }
    int Order() const { return (year * 16 + month) * 32 + day; }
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
    std::string kind;  // "VEVENT", "VTODO", "VJOURNAL", ... as the file names it
    std::string uid;
    std::string summary;
    std::vector<std::string> categories;
    int priority = 0;  // 0 undefined, 1 highest ... 9 lowest
    // The start as the local clock sees it (a UTC or zoned time converted to the process's TZ, a
    // floating time or a date as it stands), and as the file writes it.
    std::optional<Date> start;
    std::optional<Date> writtenStart;
    bool startHasTime = false;      // a date-time rather than a whole day
    bool startZoneUnknown = false;  // a TZID neither the file nor the system knows: taken as local
    int days = 1;                   // the local days it covers (DTEND or DURATION), at least 1
    std::vector<Rule> rules;        // RRULEs
    std::optional<Date> recurrenceId;  // an override: the local day of the instance it replaces
    std::vector<Date> exceptions;      // EXDATE days
    std::vector<Date> extraDates;      // RDATE days
    // Display alarms, as whole days before the start at 00:00; nullopt for a trigger that is not
    // a whole number of days before the start.
    std::vector<std::optional<int>> alarmDaysBefore;
    std::string vogKind;  // X-VOG-KIND: the Vog record it was written from ("WEEKLY")
    // What reading found wrong and left out: properties that could not be read (libical's
    // X-LIC-ERROR), and whether some bytes were not UTF-8 and were read as Windows-1252.
    int unreadable = 0;
    bool readAs1252 = false;
};

// Writes a calendar one component at a time: the calendar's own lines first, each component as it
// is added (each one let go at once), and the end on Finish. The output stream holds the result;
// its state says whether writing failed.
class Writer {
  public:
    explicit Writer(std::ostream& stream,
                    const std::string& productId = "-//Vog//Vog iCalendar//EN");
    void Add(const Component& component);
    void Finish();

  private:
    std::ostream& out;
    std::string ending;
};

// The text of one calendar holding `components`, for tests and small files.
std::string Write(const std::vector<Component>& components);

// Lines longer than this are refused (a file holding one is not a calendar).
constexpr std::size_t kLargestLine = 1u << 20;

// Reads the components of every VCALENDAR of a text, one at a time, without holding more than the
// component being read (and the time zones of its calendar). Folded lines are joined (blank lines
// between a line and its continuation are passed over); bytes that are not UTF-8 are read as
// Windows-1252, one character each. The text is refused only when it holds no calendar, binary
// data, or a calendar cut short; Error then says why, and what was read before must be dropped.
class Reader {
  public:
    explicit Reader(std::istream& stream);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The next component (VTIMEZONEs are taken in and not given out); nullopt at the end of the
    // text or on a refusal.
    std::optional<Component> Next();
    const std::string& Error() const { return error; }
    int Calendars() const { return calendars; }

    struct Zones;  // the time zones of the calendar being read

  private:
    bool NextLine(std::string& line);
    bool LogicalLine(std::string& line);
    std::optional<Component> Take(const std::string& kind, const std::string& text, bool as1252);

    std::istream& in;
    std::string pending;
    bool havePending = false;
    bool ended = false;
    std::string error;
    int calendars = 0;
    bool inCalendar = false;
    std::unique_ptr<Zones> zones;
};

// Between iCalendar's UTF-8 and the Windows-1252 text of record files; characters 1252 cannot
// hold (and bytes that are not UTF-8) become "?", counted in `replaced`.
std::string ToWindows1252(std::string_view utf8, int* replaced);
std::string FromWindows1252(std::string_view text1252);

// Text made valid UTF-8: each byte that is not part of a UTF-8 sequence read as Windows-1252.
// `changed` says whether any was.
std::string RepairUtf8(std::string_view bytes, bool* changed);

}  // namespace platform::ical
