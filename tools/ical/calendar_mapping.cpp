#include "tools/ical/calendar_mapping.h"

#include <algorithm>
#include <array>

#include "calendar/day_number.h"
#include "events/entry_rules.h"

namespace ical {

namespace {

using platform::ical::Date;
using platform::ical::Frequency;
using platform::ical::Rule;

// Repeating events start in a leap year long past, so that every day of the year exists in it.
constexpr int kRepeatFrom = 2000;
constexpr int kLongestEarly = 14;

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysIn(int month, int year) {
    constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeap(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

bool Real(const Date& d) {
    return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= DaysIn(d.month, d.year);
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

int WeekdayOf(const Date& date) {
    const CalDate d{static_cast<std::int16_t>(date.year), static_cast<std::int8_t>(date.day),
                    static_cast<std::int8_t>(date.month)};
    // Day number + 1 is the Julian day, whose remainder by 7 counts from Monday.
    return static_cast<int>(((DayNumber(d) + 2) % 7 + 7) % 7);
}

int ToIcalPriority(int priority) {
    constexpr std::array<int, 6> kMap{0, 9, 7, 5, 3, 1};
    return priority >= 1 && priority <= 5 ? kMap[static_cast<std::size_t>(priority)] : 0;
}

int FromIcalPriority(int priority) {
    if (priority < 1 || priority > 9) return 0;
    constexpr std::array<int, 10> kMap{0, 5, 5, 4, 4, 3, 2, 2, 1, 1};
    return kMap[static_cast<std::size_t>(priority)];
}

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

std::optional<Component> EventComponent(const EventRecord& event, std::int32_t slot,
                                        std::string* why) {
    Component c;
    c.kind = "VEVENT";
    c.uid = "event-" + std::to_string(slot) + "@vog";
    c.summary = Utf8(event.Notice());
    if (events::IsCategory(event.category))
        c.categories.emplace_back(events::CategoryRow(event.category).name);
    c.priority = ToIcalPriority(event.priority);
    const bool day = event.day >= 1;
    const bool month = event.month >= 1;
    const bool year = event.year >= 1;
    const int y = year ? event.year : kRepeatFrom;
    Date start{y, month ? event.month : 1, day ? event.day : 1};
    Rule rule;
    if (day && month && year) {
        // One day.
    } else if (day && month) {
        rule = Repeat(Frequency::Yearly);
    } else if (day && year) {
        rule = Repeat(Frequency::Monthly);
        rule.byMonthDay = {event.day};
        rule.until = Date{y, 12, 31};
    } else if (day) {
        rule = Repeat(Frequency::Monthly);
        rule.byMonthDay = {event.day};
    } else if (month && year) {
        rule = Repeat(Frequency::Daily);
        rule.until = Date{y, event.month, DaysIn(event.month, y)};
    } else if (month) {
        rule = Repeat(Frequency::Daily);
        rule.byMonth = {event.month};
    } else if (year) {
        rule = Repeat(Frequency::Daily);
        rule.until = Date{y, 12, 31};
    } else {
        rule = Repeat(Frequency::Daily);
    }
    if (event.month > 12 || event.day > 31) {
        if (why) *why = "its date is out of range";
        return std::nullopt;
    }
    // A day that no month of the rule has (31 April, 30 February) never comes.
    if (day && !Real(start) && !(rule.frequency == Frequency::Monthly)) {
        if (why) *why = "it falls on a day that does not exist";
        return std::nullopt;
    }
    if (rule.frequency == Frequency::Monthly) start.month = 1;  // January has every day
    c.start = start;
    if (rule.frequency != Frequency::None) c.rules.push_back(rule);
    // The notice window opens early - 1 days before the day; its first day at 00:00.
    if (event.early >= 1)
        c.alarmDaysBefore.emplace_back(std::min<int>(event.early, kLongestEarly) - 1);
    return c;
}

namespace {

bool Only(const std::vector<int>& values, int allowed) {
    return std::ranges::all_of(values, [&](int v) { return v == allowed; });
}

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

}  // namespace

Imported EventFromComponent(const Component& c) {
    if (c.kind != "VEVENT") return Refuse("a " + c.kind + " is not an event");
    if (!c.start) return Refuse("it has no start date");
    if (!Real(*c.start)) return Refuse("its start is not a real date");
    if (c.rules.size() > 1) return Refuse("it repeats by more than one rule");
    if (c.hasExtraDates) return Refuse("it has extra or excluded dates (RDATE, EXDATE)");
    Imported out;
    out.kind = Kind::Event;
    EventRecord& e = out.event;
    e.inUse = 1;
    const Date s = *c.start;
    std::int8_t day = static_cast<std::int8_t>(s.day);
    std::int8_t month = static_cast<std::int8_t>(s.month);
    std::int16_t year = static_cast<std::int16_t>(s.year);
    if (c.rules.empty()) {
        if (c.end && Real(*c.end)) {
            const Date next = *c.end;
            const CalDate a{year, day, month};
            const CalDate b{static_cast<std::int16_t>(next.year),
                            static_cast<std::int8_t>(next.day),
                            static_cast<std::int8_t>(next.month)};
            if (DayNumber(b) - DayNumber(a) > 1) return Refuse("it lasts more than one day");
        }
    } else {
        const Rule& r = c.rules.front();
        if (!r.otherParts.empty()) return Refuse("its rule uses " + r.otherParts.front());
        if (r.count > 0)
            return Refuse("its rule ends after a COUNT of times, which Vog cannot hold");
        if (r.interval != 1 && r.frequency != Frequency::Weekly)
            return Refuse("it repeats every " + std::to_string(r.interval) + " " +
                          RuleName(r.frequency) + " periods");
        const bool endsThatYear = r.until && r.until->year == s.year;
        switch (r.frequency) {
            case Frequency::Yearly:
                if (r.until) return Refuse("its yearly rule ends");
                if (!r.byDay.empty() || !Only(r.byMonth, s.month) || !Only(r.byMonthDay, s.day))
                    return Refuse("it repeats yearly on something other than its date");
                year = 0;
                break;
            case Frequency::Monthly:
                if (!r.byDay.empty())
                    return Refuse("it repeats on a weekday of the month (held as Weekly+ only)");
                if (!Only(r.byMonth, 0) && !r.byMonth.empty())
                    return Refuse("it repeats in some months only");
                if (!Only(r.byMonthDay, s.day) || r.byMonthDay.size() > 1)
                    return Refuse("it repeats monthly on more than its own day");
                if (r.until &&
                    !(endsThatYear && r.until->month == 12 && r.until->day == 31 && s.month == 1))
                    return Refuse("its monthly rule ends other than with its year");
                month = 0;
                if (!r.until) year = 0;
                break;
            case Frequency::Daily:
                if (!r.byDay.empty() || !r.byMonthDay.empty())
                    return Refuse("its daily rule has parts Vog cannot hold");
                if (!r.byMonth.empty()) {
                    if (r.byMonth.size() != 1 || r.byMonth.front() != s.month || r.until ||
                        s.day != 1)
                        return Refuse("its daily rule has parts Vog cannot hold");
                    day = 0;
                    year = 0;
                } else if (!r.until) {
                    if (s.day != 1 || s.month != 1)
                        return Refuse("it repeats every day from a date on");
                    day = 0;
                    month = 0;
                    year = 0;
                } else if (endsThatYear && s.day == 1 && r.until->month == s.month &&
                           r.until->day == DaysIn(s.month, s.year)) {
                    day = 0;  // every day of that month of that year
                } else if (endsThatYear && s.day == 1 && s.month == 1 && r.until->month == 12 &&
                           r.until->day == 31) {
                    day = 0;  // every day of that year
                    month = 0;
                } else {
                    return Refuse("it repeats every day for a stretch Vog cannot hold");
                }
                break;
            case Frequency::Weekly:
                out.kind = Kind::Tickler;  // decided by the recurring mapping
                return out;
            default:
                return Refuse("its rule's frequency cannot be held");
        }
    }
    e.day = day;
    e.month = month;
    e.year = year;
    e.SetNotice(RecordText(c.summary, events::kNoticeWidth - 1, out.notes));
    e.category = 0;
    for (const std::string& name : c.categories) {
        for (const events::CategoryInfo& row : events::kCategories) {
            if (name == row.name) e.category = row.value;
        }
    }
    e.priority = static_cast<std::int16_t>(FromIcalPriority(c.priority));
    if (c.startHasTime) out.notes.emplace_back("held as a whole day: its time of day is not kept");
    for (const auto& days : c.alarmDaysBefore) {
        if (!days || *days < 0) {
            out.notes.emplace_back("an alarm that is not whole days before its day is not kept");
            continue;
        }
        int early = *days + 1;
        if (early > kLongestEarly) {
            out.notes.push_back("an alarm " + std::to_string(*days) +
                                " days before held as the longest early notice, 14 days");
            early = kLongestEarly;
        }
        e.early = static_cast<std::int8_t>(std::max<int>(e.early, early));
    }
    return out;
}

}  // namespace ical
