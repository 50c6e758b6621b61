#include "tools/ical/calendar_mapping.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/civil_days.h"
#include "calendar/day_number.h"
#include "calendar/month_days.h"
#include "events/entry_rules.h"
#include "recurring/weekly_rule.h"

namespace ical {

namespace {

using platform::ical::Date;
using platform::ical::Frequency;
using platform::ical::Rule;

// Repeating events start in a leap year long past, so that every day of the year exists in it.
constexpr int kRepeatFrom = 2000;
// Counts the day itself, so 14 stands for an alarm 13 days before. Export and import both cap at
// it.
constexpr int kLongestEarly = 14;

int DaysIn(int month, int year) {
    return calendar::DaysInMonth(year, month);
}

bool Real(const Date& d) {
    return d.day >= 1 && d.day <= DaysIn(d.month, d.year);
}

// BYMONTHDAY=-1, the last day of the month.
constexpr int kLastDay = -1;
// The fewest days a month has: a day above it is one that some months lack.
constexpr int kShortestMonth = 28;

// The most days month `month` has in any year: 29 for February.
int LongestOf(int month) {
    return DaysIn(month, kRepeatFrom);
}

Rule Repeat(Frequency f) {
    Rule r;
    r.frequency = f;
    return r;
}

std::string Utf8(std::string_view text1252) {
    return platform::ical::FromWindows1252(text1252);
}

}  // namespace

// Counts from Sunday as 0 to Saturday as 6, the numbering the records use. Adding 2 instead of 1
// moves the start of the week from Monday to Sunday: 2 January 2000 has day number 2451545, and
// 2451547 divides by 7 with nothing left, so it is a Sunday. The second remainder keeps the result
// from being negative.
int WeekdayOf(const Date& date) {
    const CalDate d{static_cast<std::int16_t>(date.year), static_cast<std::int8_t>(date.day),
                    static_cast<std::int8_t>(date.month)};
    // Day number + 1 is the Julian day, whose remainder by 7 counts from Monday.
    return static_cast<int>(((DayNumber(d) + 2) % 7 + 7) % 7);
}

// The scales run in opposite directions: 5 is the highest here and becomes 1, the highest in
// iCalendar, while 1 becomes 9. Anything outside 1 to 5 gives 0, which iCalendar reads as no
// priority.
int ToIcalPriority(int priority) {
    constexpr std::array<int, 6> kMap{0, 9, 7, 5, 3, 1};
    return priority >= 1 && priority <= 5 ? kMap[static_cast<std::size_t>(priority)] : 0;
}

// Undoes ToIcalPriority exactly for the five values it gives (1, 3, 5, 7, 9) and puts the even
// ones with a neighbour: 2 becomes 5, which would be exported again as 1.
int FromIcalPriority(int priority) {
    if (priority < 1 || priority > 9) return 0;
    constexpr std::array<int, 10> kMap{0, 5, 5, 4, 4, 3, 2, 2, 1, 1};
    return kMap[static_cast<std::size_t>(priority)];
}

// Converts before it measures, because the width counts Windows-1252 bytes, one a character.
// Cutting the UTF-8 text instead could split a character and would count an accented letter as
// two.
std::string RecordText(const std::string& utf8, std::size_t width,
                       std::vector<std::string>& notes) {
    int replaced = 0;
    std::string text = platform::ical::ToWindows1252(utf8, &replaced);
    if (replaced > 0)
        notes.push_back(std::to_string(replaced) +
                        " character(s) that Windows-1252 cannot hold replaced by \"?\"");
    if (text.size() > width) {
        notes.push_back("text cut to " + std::to_string(width) + " characters");
        text.resize(width);
    }
    return text;
}

namespace {

// Monthly on day `day`; a day some months lack comes on their last day: the 31st as the last day,
// the 29th and 30th as the first of that day and the last day (BYSETPOS=1).
Rule MonthlyOn(int day) {
    Rule rule = Repeat(Frequency::Monthly);
    if (day >= calendar::kLongestMonth) {
        rule.byMonthDay = {kLastDay};
    } else if (day > kShortestMonth) {
        rule.byMonthDay = {day, kLastDay};
        rule.bySetPos = {1};
    } else {
        rule.byMonthDay = {day};
    }
    return rule;
}

// The start and rule of an event's date: its "any" fields as the recurrence.
struct Recurrence {
    Date start;
    Rule rule;
};

Recurrence RecurrenceOf(const EventRecord& event) {
    const bool day = event.day >= 1;
    const bool month = event.month >= 1;
    const bool year = event.year >= 1;
    const int y = year ? event.year : kRepeatFrom;
    const int m = month ? event.month : 1;
    const int d = day ? event.day : 1;
    if (day && month && year) return {{y, m, calendar::DayInMonth(y, m, d)}, {}};
    if (day && month) {
        if (d <= MonthLengthCommon(m)) return {{y, m, d}, Repeat(Frequency::Yearly)};
        // A day the month lacks in some year or every year: its last day every year.
        Rule rule = Repeat(Frequency::Yearly);
        rule.byMonth = {m};
        rule.byMonthDay = {kLastDay};
        return {{y, m, LongestOf(m)}, rule};
    }
    // Monthly rules start in January, which has every day.
    if (day && year) {
        Rule rule = MonthlyOn(d);
        rule.until = Date{y, 12, 31};
        return {{y, 1, d}, rule};
    }
    if (day) return {{y, 1, d}, MonthlyOn(d)};
    Rule rule = Repeat(Frequency::Daily);
    if (month && year) {
        rule.until = Date{y, m, DaysIn(m, y)};
    } else if (month) {
        rule.byMonth = {m};
    } else if (year) {
        rule.until = Date{y, 12, 31};
    }
    return {{y, m, d}, rule};
}

}  // namespace

std::optional<Component> EventComponent(const EventRecord& event, std::int32_t slot,
                                        std::string* why) {
    if (event.month > 12 || event.day > calendar::kLongestMonth) {
        if (why) *why = "its date is out of range";
        return std::nullopt;
    }
    if (event.year > kLastWritableYear) {
        if (why)
            *why = "its year is beyond " + std::to_string(kLastWritableYear) +
                   ", the last an iCalendar date written here can hold";
        return std::nullopt;
    }
    Component c;
    c.kind = "VEVENT";
    c.uid = "event-" + std::to_string(slot) + "@vog";
    c.summary = Utf8(event.Notice());
    if (events::IsCategory(event.category))
        c.categories.emplace_back(events::CategoryRow(event.category).name);
    c.priority = ToIcalPriority(event.priority);
    const Recurrence recurrence = RecurrenceOf(event);
    c.start = recurrence.start;
    if (recurrence.rule.frequency != Frequency::None) c.rules.push_back(recurrence.rule);
    // The notice window opens early - 1 days before the day; its first day at 00:00.
    if (event.early >= 1)
        c.alarmDaysBefore.emplace_back(std::min<int>(event.early, kLongestEarly) - 1);
    return c;
}

namespace {

using platform::ical::WeekdayPlace;

// A fixed Sunday long past: a tickler's weekly rule starts in its week.
constexpr Date kTicklerWeek{2000, 1, 2};
// X-VOG-KIND of a Weekly+ event: an every-week one comes back Weekly+, not a tickler.
constexpr char kWeeklyKind[] = "WEEKLY";

// The 32-bit FNV-1a hash; the multiplication is meant to wrap. The result depends on the bytes
// alone, so UIDs built from it stay the same from run to run. The cast matters for characters
// above 127, which would otherwise be sign-extended where char is signed.
std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

std::optional<Component> WeeklyComponent(const WeeklyRecord& record, std::int32_t slot,
                                         CalDate today, std::string* why) {
    // The next date the start-up check will find: a stale one is caught up first.
    WeeklyRecord weekly = record;
    recurring::CatchUp(weekly, recurring::DayCount(today));
    const Date start{weekly.date.year, weekly.date.month, weekly.date.day};
    if (!Real(start) || weekly.weekday < 0 || weekly.weekday > 6) {
        if (why) *why = "its next date or weekday is out of range";
        return std::nullopt;
    }
    Rule rule;
    if (weekly.Stationary()) {
        if (weekly.location < recurring::kFirstWeek || weekly.location > recurring::kLastWeek) {
            if (why) *why = "its week of the month is out of range";
            return std::nullopt;
        }
        rule.frequency = Frequency::Monthly;
        rule.byDay = {WeekdayPlace{weekly.weekday,
                                   weekly.location == recurring::kLastWeek ? -1 : weekly.location}};
    } else {
        if (weekly.movement < recurring::kFewestWeeks || weekly.movement > recurring::kMostWeeks) {
            if (why) *why = "its number of weeks is out of range";
            return std::nullopt;
        }
        rule.frequency = Frequency::Weekly;
        rule.interval = weekly.movement;
        rule.byDay = {WeekdayPlace{weekly.weekday, 0}};
    }
    Component c;
    c.kind = "VEVENT";
    c.uid = "weekly-" + std::to_string(slot) + "@vog";
    c.vogKind = kWeeklyKind;
    c.summary = Utf8(weekly.Notice());
    c.start = start;
    c.rules.push_back(rule);
    if (weekly.appearsEarly) c.alarmDaysBefore.emplace_back(1);
    return c;
}

// No slot is passed in, so the UID is made from the weekday and the text: moving a tickler within
// its file keeps its UID, and changing either part gives a new one.
std::optional<Component> TicklerComponent(const TicklerRecord& tickler, std::string* why) {
    if (tickler.weekday < 0 || tickler.weekday > 6) {
        if (why) *why = "its weekday is out of range";
        return std::nullopt;
    }
    Component c;
    c.kind = "VEVENT";
    const std::string key = std::to_string(tickler.weekday) + ":" + std::string(tickler.Text());
    char hex[9];
    const std::uint32_t hash = Fnv1a(key);
    // Takes four bits at a time from the top, by shifts of 28 down to 0, so there are always eight
    // digits: 0x1a gives "0000001a".
    for (int i = 0; i < 8; ++i) hex[i] = "0123456789abcdef"[(hash >> (28 - 4 * i)) & 0xF];
    hex[8] = '\0';
    c.uid = std::string("tickler-") + hex + "@vog";
    c.summary = Utf8(tickler.Text());
    // The first day is a Sunday, so adding the weekday lands on it: 0 gives 2 January, 6 gives 8
    // January. The range check above keeps the sum within the month.
    c.start = Date{kTicklerWeek.year, kTicklerWeek.month, kTicklerWeek.day + tickler.weekday};
    Rule rule;
    rule.frequency = Frequency::Weekly;
    rule.byDay = {WeekdayPlace{tickler.weekday, 0}};
    c.rules.push_back(rule);
    return c;
}

namespace {

std::int32_t DayOf(const Date& d) {
    return calendar::DaysFromCivil(d.year, d.month, d.day);
}

Date DateOf(std::int32_t day) {
    const calendar::CivilDate c = calendar::CivilFromDays(day);
    return Date{c.year, c.month, c.day};
}

CalDate CalOf(const Date& d) {
    return CalDate{static_cast<std::int16_t>(d.year), static_cast<std::int8_t>(d.day),
                   static_cast<std::int8_t>(d.month)};
}

// A weekly or monthly-by-weekday rule as a tickler or a Weekly+ event. Its next date is the first
// occurrence on or after today (the start itself when that is later), so the start-up catch-up
// keeps the file's rhythm and nothing comes before the start.
Imported Recurring(const Component& c, const Rule& r, const Date& today, Imported out) {
    const Date s = *c.start;
    const int weekday = WeekdayOf(s);
    if (r.until)
        return Imported{Kind::None, {}, {},
                        {},         {}, "its rule ends, and Vog's weekly reminders do not"};
    if (r.byDay.size() > 1)
        return Imported{Kind::None, {}, {}, {}, {}, "it repeats on more than one weekday"};
    if (!r.byMonth.empty() || !r.byMonthDay.empty())
        return Imported{Kind::None, {}, {}, {}, {}, "its rule has parts Vog cannot hold"};
    const WeekdayPlace day = r.byDay.empty() ? WeekdayPlace{weekday, 0} : r.byDay.front();
    if (day.weekday != weekday)
        return Imported{Kind::None, {}, {},
                        {},         {}, "its start is not on the weekday it repeats on"};
    const bool early =
        std::ranges::any_of(c.alarmDaysBefore, [](const auto& d) { return d && *d == 1; });
    WeeklyRecord& w = out.weekly;
    w.date = CalOf(s);
    w.weekday = static_cast<std::int16_t>(weekday);
    w.inUse = 1;
    w.appearsEarly = early ? 1 : 0;
    if (r.frequency == Frequency::Weekly) {
        if (day.place != 0)
            return Imported{Kind::None, {}, {},
                            {},         {}, "its weekly rule names a week of the month"};
        // A tickler comes every week from now: an every-week rule that starts later, or one
        // written from a Weekly+ event, is a Weekly+ event every week.
        if (r.interval == 1 && c.vogKind != kWeeklyKind && !(s > today)) {
            out.kind = Kind::Tickler;
            out.tickler.weekday = static_cast<std::int16_t>(weekday);
            out.tickler.SetText(RecordText(c.summary, recurring::kTicklerTextLength, out.notes));
            if (early)
                out.notes.emplace_back("a tickler does not appear early; the alarm is not kept");
            return out;
        }
        if (r.interval > recurring::kMostWeeks)
            return Imported{
                Kind::None,
                {},
                {},
                {},
                {},
                "it repeats every " + std::to_string(r.interval) + " weeks; Vog holds 1 to 4"};
        out.kind = Kind::Weekly;
        w.kind = recurring::kMovingKind;
        w.movement = static_cast<std::int16_t>(r.interval);
        const std::int32_t step = 7 * r.interval;
        const std::int32_t behind = DayOf(today) - DayOf(s);
        if (behind > 0) w.date = CalOf(DateOf(DayOf(s) + (behind + step - 1) / step * step));
    } else {
        if (r.interval != 1)
            return Imported{Kind::None, {}, {}, {}, {}, "it repeats every few months"};
        if (day.place == 0 || day.place < -1 || day.place > 4)
            return Imported{Kind::None, {}, {},
                            {},         {}, "it repeats on a week of the month Vog cannot hold"};
        out.kind = Kind::Weekly;
        w.kind = recurring::kStationaryKind;
        w.location = static_cast<std::int16_t>(day.place == -1 ? recurring::kLastWeek : day.place);
        recurring::CatchUp(w, recurring::DayCount(CalOf(today)));
    }
    w.SetNotice(RecordText(c.summary, recurring::kWeeklyNoticeLength, out.notes));
    return out;
}

// True for an empty list too, so a rule that leaves the part out passes like one that merely
// repeats the value of its start.
bool Only(const std::vector<int>& values, int allowed) {
    return std::ranges::all_of(values, [&](int v) { return v == allowed; });
}

// Leaves the kind at its default, which has to be Kind::None for the caller to see a refusal.
Imported Refuse(std::string why) {
    Imported out;
    out.why = std::move(why);
    return out;
}

std::string RuleName(Frequency f) {
    switch (f) {
        case Frequency::Daily:
            return "daily";
        case Frequency::Weekly:
            return "weekly";
        case Frequency::Monthly:
            return "monthly";
        case Frequency::Yearly:
            return "yearly";
        default:
            return "this";
    }
}

// An event's date fields as the import fills them in: a field set to 0 is "any".
struct Fields {
    std::int8_t day = 0;
    std::int8_t month = 0;
    std::int16_t year = 0;
};
using Refusal = std::optional<std::string>;

Fields FieldsOf(const Date& d) {
    return {static_cast<std::int8_t>(d.day), static_cast<std::int8_t>(d.month),
            static_cast<std::int16_t>(d.year)};
}

Refusal CheckComponent(const Component& c) {
    if (c.kind != "VEVENT") return "a " + c.kind + " is not an event";
    if (!c.start) return "it has no start date";
    if (!Real(*c.start)) return "its start is not a real date";
    if (c.rules.size() > 1) return "it repeats by more than one rule";
    return std::nullopt;
}

// A component without a rule: one whole day (an end the day after it, or none).

// What every rule an event can hold has in common.
Refusal CheckRuleForm(const Rule& r) {
    if (!r.otherParts.empty()) return "its rule uses " + r.otherParts.front();
    if (r.count > 0) return "its rule ends after a COUNT of times, which Vog cannot hold";
    if (!r.bySetPos.empty() && (r.frequency != Frequency::Monthly || !r.byDay.empty()))
        return std::string("its rule uses BYSETPOS");
    if (r.interval != 1 && r.frequency != Frequency::Weekly && r.frequency != Frequency::Monthly)
        return "it repeats every " + std::to_string(r.interval) + " " + RuleName(r.frequency) +
               " periods";
    return std::nullopt;
}

bool EndsThatYear(const Rule& r, const Date& s) {
    return r.until && r.until->year == s.year;
}

// Every year on the start's date.
Refusal YearlyFields(const Rule& r, const Date& s, Fields& f) {
    if (r.until) return "its yearly rule ends";
    // The last day of the start's month: the longest that month has (29 February).
    if (r.byDay.empty() && Only(r.byMonth, s.month) && r.byMonthDay == std::vector{kLastDay} &&
        s.day == DaysIn(s.month, s.year)) {
        f.day = static_cast<std::int8_t>(LongestOf(s.month));
        f.year = 0;
        return std::nullopt;
    }
    if (!r.byDay.empty() || !Only(r.byMonth, s.month) || !Only(r.byMonthDay, s.day))
        return "it repeats yearly on something other than its date";
    f.year = 0;
    return std::nullopt;
}

// The day a monthly rule comes on, as an event's day: the start's own day, 31 for the last day,
// or day d for "d or else the last day" (BYMONTHDAY=d,-1;BYSETPOS=1); the start must be one of
// the rule's days. 0 for any other rule.
int MonthlyDay(const Rule& r, const Date& s) {
    if (r.bySetPos.empty()) {
        if (r.byMonthDay.empty() || r.byMonthDay == std::vector{s.day}) return s.day;
        // The last day of every month, whatever day the start names.
        if (r.byMonthDay == std::vector{kLastDay}) return calendar::kLongestMonth;
        return 0;
    }
    if (r.bySetPos != std::vector{1} || r.byMonthDay.size() != 2) return 0;
    const auto last = std::ranges::find(r.byMonthDay, kLastDay);
    if (last == r.byMonthDay.end()) return 0;
    const int day = r.byMonthDay[last == r.byMonthDay.begin() ? 1 : 0];
    if (day < 1 || day >= calendar::kLongestMonth) return 0;
    return calendar::DayInMonth(s.year, s.month, day) == s.day ? day : 0;
}

// Every month on a day, for ever or to the end of the start's year (from January).
Refusal MonthlyFields(const Rule& r, const Date& s, Fields& f) {
    if (r.interval != 1) return "it repeats every few months";
    if (!Only(r.byMonth, 0) && !r.byMonth.empty()) return "it repeats in some months only";
    const int day = MonthlyDay(r, s);
    if (day == 0) return "it repeats monthly on more than its own day";
    if (r.until &&
        !(EndsThatYear(r, s) && r.until->month == 12 && r.until->day == 31 && s.month == 1))
        return "its monthly rule ends other than with its year";
    f.day = static_cast<std::int8_t>(day);
    f.month = 0;
    if (!r.until) f.year = 0;
    return std::nullopt;
}

// Every day of one month every year, of every year, of one month of a year, or of one year.
Refusal DailyFields(const Rule& r, const Date& s, Fields& f) {
    constexpr std::string_view kCannotHold = "its daily rule has parts Vog cannot hold";
    if (!r.byDay.empty() || !r.byMonthDay.empty()) return std::string(kCannotHold);
    if (!r.byMonth.empty()) {
        if (r.byMonth.size() != 1 || r.byMonth.front() != s.month || r.until || s.day != 1)
            return std::string(kCannotHold);
        f = Fields{0, f.month, 0};
        return std::nullopt;
    }
    if (!r.until) {
        if (s.day != 1 || s.month != 1) return "it repeats every day from a date on";
        f = Fields{};
        return std::nullopt;
    }
    const bool fromTheFirst = EndsThatYear(r, s) && s.day == 1;
    if (fromTheFirst && r.until->month == s.month && r.until->day == DaysIn(s.month, s.year)) {
        f.day = 0;  // every day of that month of that year
        return std::nullopt;
    }
    if (fromTheFirst && s.month == 1 && r.until->month == 12 && r.until->day == 31) {
        f.day = 0;  // every day of that year
        f.month = 0;
        return std::nullopt;
    }
    return "it repeats every day for a stretch Vog cannot hold";
}

// A rule that skips the months lacking its day (BYMONTHDAY=31 monthly, 29 February yearly), where
// Vog's event comes on their last day instead.
bool SkipsShortMonths(const Rule& r, const Fields& f) {
    const bool toTheLastDay = !r.bySetPos.empty() || std::ranges::count(r.byMonthDay, kLastDay);
    if (toTheLastDay) return false;
    if (r.frequency == Frequency::Monthly) return f.day > kShortestMonth;
    return r.frequency == Frequency::Yearly && f.day > MonthLengthCommon(f.month);
}

Refusal RuleFields(const Rule& r, const Date& s, Fields& f) {
    switch (r.frequency) {
        case Frequency::Yearly:
            return YearlyFields(r, s, f);
        case Frequency::Monthly:
            return MonthlyFields(r, s, f);
        case Frequency::Daily:
            return DailyFields(r, s, f);
        default:
            return "its rule's frequency cannot be held";
    }
}

// The early notice from the display alarms: the longest window any of them opens.
void TakeAlarms(const Component& c, EventRecord& e, std::vector<std::string>& notes) {
    for (const auto& days : c.alarmDaysBefore) {
        if (!days || *days < 0) {
            notes.emplace_back("an alarm that is not whole days before its day is not kept");
            continue;
        }
        int early = *days + 1;
        if (early > kLongestEarly) {
            notes.push_back("an alarm " + std::to_string(*days) +
                            " days before held as the longest early notice, 14 days");
            early = kLongestEarly;
        }
        e.early = static_cast<std::int8_t>(std::max<int>(e.early, early));
    }
}

Imported EventOf(const Component& c, Fields f) {
    Imported out;
    out.kind = Kind::Event;
    EventRecord& e = out.event;
    e.inUse = 1;
    e.day = f.day;
    e.month = f.month;
    e.year = f.year;
    e.SetNotice(RecordText(c.summary, events::kNoticeWidth - 1, out.notes));
    e.category = 0;
    for (const std::string& name : c.categories) {
        for (const events::CategoryInfo& row : events::kCategories) {
            if (name == row.name) e.category = row.value;
        }
    }
    e.priority = static_cast<std::int16_t>(FromIcalPriority(c.priority));
    if (c.startHasTime) out.notes.emplace_back("held as a whole day: its time of day is not kept");

    TakeAlarms(c, e, out.notes);
    return out;
}

}  // namespace

namespace {

// A rule as the local clock sees it: a start the time zone moved to another day moves the days
// its rule names with it; a rule on the n-th weekday cannot be moved so.
Refusal Localise(const Component& c, Rule& r) {
    if (!c.writtenStart || *c.writtenStart == *c.start) return std::nullopt;
    const Date w = *c.writtenStart;
    const Date s = *c.start;
    const int shift = DayOf(s) - DayOf(w);
    for (WeekdayPlace& d : r.byDay) {
        if (d.place != 0)
            return "it repeats on an n-th weekday that your time zone moves to another day";
        d.weekday = ((d.weekday + shift) % 7 + 7) % 7;
    }
    if (r.byMonthDay == std::vector{w.day}) r.byMonthDay = {s.day};
    if (r.byMonth == std::vector{w.month}) r.byMonth = {s.month};
    return std::nullopt;
}

// BYSETPOS that picks one of a single weekday's days in the month is BYDAY's own place.
void OneWeekdaySetPos(Rule& r) {
    constexpr int kMostPlace = 5;
    if (r.frequency != Frequency::Monthly || r.bySetPos.size() != 1 || r.byDay.size() != 1 ||
        r.byDay.front().place != 0 || !r.byMonthDay.empty())
        return;
    const int place = r.bySetPos.front();
    if (place == 0 || place < -kMostPlace || place > kMostPlace) return;
    r.byDay.front().place = place;
    r.bySetPos.clear();
}

std::string Iso(const Date& d) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

// Whether the event held by `f` comes on day `d` (a day its month lacks on the month's last).
bool FallsOn(const Fields& f, const Date& d) {
    if (f.year != 0 && f.year != d.year) return false;
    if (f.month != 0 && f.month != d.month) return false;
    return f.day == 0 || std::min<int>(f.day, DaysIn(d.month, d.year)) == d.day;
}

// Whether the event held by `f` would be due on a day from today before `start`. Only the next
// two years are looked at: a form that is not due in them waits for its year.
bool DueBefore(const Fields& f, const Date& today, const Date& start) {
    constexpr std::int32_t kLookAhead = 2 * 366;
    const std::int32_t first = DayOf(today);
    const std::int32_t end = std::min(DayOf(start), first + kLookAhead);
    for (std::int32_t day = first; day < end; ++day) {
        if (FallsOn(f, DateOf(day))) return true;
    }
    return false;
}

// Notes for the days the file adds to or takes from a series, from today on: Vog's records hold
// neither.
void ExtraAndExcepted(const Component& c, const Date& today, std::vector<std::string>& notes) {
    for (const Date& d : c.exceptions) {
        if (d >= today)
            notes.push_back("its occurrence on " + Iso(d) +
                            " is cancelled in the file; Vog still reminds of it");
    }
    for (const Date& d : c.extraDates) {
        if (d >= today) notes.push_back("its extra date " + Iso(d) + " (RDATE) is not kept");
    }
}

Imported Import(const Component& c, const Date& today) {
    if (Refusal why = CheckComponent(c)) return Refuse(std::move(*why));
    const Date s = *c.start;
    Fields fields = FieldsOf(s);
    if (c.rules.empty()) return EventOf(c, fields);
    Rule r = c.rules.front();
    if (Refusal why = Localise(c, r)) return Refuse(std::move(*why));
    OneWeekdaySetPos(r);
    if (Refusal why = CheckRuleForm(r)) return Refuse(std::move(*why));
    // Weekly rules and monthly ones on a weekday are ticklers or Weekly+ events.
    if (r.frequency == Frequency::Weekly || (r.frequency == Frequency::Monthly && !r.byDay.empty()))
        return Recurring(c, r, today, Imported{});
    if (Refusal why = RuleFields(r, s, fields)) return Refuse(std::move(*why));
    if (s > today && DueBefore(fields, today, s)) {
        // Vog's repeating forms cannot wait for a start: the first day alone, told.
        Imported out = EventOf(c, FieldsOf(s));
        out.notes.push_back("it repeats from " + Iso(s) +
                            ", which Vog cannot hold without reminding of it before: only that "
                            "first day is kept");
        return out;
    }
    Imported out = EventOf(c, fields);
    if (SkipsShortMonths(r, fields))
        out.notes.emplace_back("it comes on the last day of the months that lack its day");
    return out;
}

}  // namespace

Imported EventFromComponent(const Component& c, const Date& today) {
    Imported out = Import(c, today);
    if (c.readAs1252) out.notes.emplace_back("bytes that are not UTF-8 were read as Windows-1252");
    if (c.unreadable > 0)
        out.notes.push_back(
            std::to_string(c.unreadable) + (c.unreadable == 1 ? " property" : " properties") +
            " could not be read and " + (c.unreadable == 1 ? "was" : "were") + " left out");
    if (out.kind == Kind::None) return out;
    if (c.days > 1)
        out.notes.push_back("it lasts " + std::to_string(c.days) +
                            " days: Vog reminds of its first day only");
    if (c.startZoneUnknown)
        out.notes.emplace_back("its time zone is not known here: its time is taken as local");
    ExtraAndExcepted(c, today, out.notes);
    return out;
}

std::string Escaped(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        switch (ch) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
                    out += hex;
                } else {
                    out += ch;
                }
        }
    }
    return out;
}

}  // namespace ical
