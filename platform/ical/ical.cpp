/*
 * Turns components into iCalendar text and back, with libical doing the formatting and the parsing
 * of single components. Writer puts out the calendar's head when built, then each component as it
 * is added, and Finish closes the calendar with the ending kept since construction. Reader goes
 * the other way: physical lines are joined into logical ones, Next gathers the lines of one
 * component, repairs their encoding and has Take parse them. Time zones met on the way are stored
 * and turn later components' times into local dates, so a VTIMEZONE must stand before the
 * components that use it. A fault is left in the reader's error, and nothing more is read after
 * it.
 */
#include "platform/ical/ical.h"

#include <libical/ical.h>

#include "platform/system/codepage.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ctime>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <utility>

namespace platform::ical {

namespace {

// Frees a component together with all that was added to it. Properties and alarms handed to a
// parent belong to that parent, so they are held by raw pointers and must not get a ComponentPtr
// of their own.
struct ComponentDeleter {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentDeleter>;

// The property naming the Vog record a component was written from.
constexpr char kVogKind[] = "X-VOG-KIND";

// With is_date set, libical writes a bare date such as 20240301, with no time of day and no zone
// that could move it to another day.
icaltimetype ToTime(const Date& d) {
    icaltimetype t = icaltime_null_date();
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    t.is_date = 1;
    return t;
}

// Takes the date just as it is written: time of day and zone are dropped without conversion.
// DateOfWall is the one to use where the local date is wanted.
Date FromTime(const icaltimetype& t) {
    return Date{t.year, t.month, t.day};
}

// None and Other both end up as no recurrence, since Other does not tell which frequency was read.
icalrecurrencetype_frequency ToFrequency(Frequency f) {
    switch (f) {
        case Frequency::Daily:
            return ICAL_DAILY_RECURRENCE;
        case Frequency::Weekly:
            return ICAL_WEEKLY_RECURRENCE;
        case Frequency::Monthly:
            return ICAL_MONTHLY_RECURRENCE;
        case Frequency::Yearly:
            return ICAL_YEARLY_RECURRENCE;
        default:
            return ICAL_NO_RECURRENCE;
    }
}

// Hourly and finer frequencies become Other, which keeps them apart from a rule with no recurrence
// at all.
Frequency FromFrequency(icalrecurrencetype_frequency f) {
    switch (f) {
        case ICAL_NO_RECURRENCE:
            return Frequency::None;
        case ICAL_DAILY_RECURRENCE:
            return Frequency::Daily;
        case ICAL_WEEKLY_RECURRENCE:
            return Frequency::Weekly;
        case ICAL_MONTHLY_RECURRENCE:
            return Frequency::Monthly;
        case ICAL_YEARLY_RECURRENCE:
            return Frequency::Yearly;
        default:
            return Frequency::Other;
    }
}

// libical numbers weekdays 1 (Sunday) to 7; ours run 0 to 6.
short EncodeDay(const WeekdayPlace& d) {
    // libical packs weekday and place into one number, the place in steps of 8 and its sign on the
    // whole. The last Monday (weekday 1, place -1) gives 2 + 8 = 10, negated to -10; every Monday
    // (place 0) gives plain 2.
    const int weekday = d.weekday + 1;
    const int place = std::abs(d.place);
    const int code = weekday + 8 * place;
    return static_cast<short>(d.place < 0 ? -code : code);
}

// Copies the values and ends them with libical's marker. Values beyond the array's size are
// dropped, and an array filled to the end has no marker, which is why Read also stops at N.
template <std::size_t N>
void Fill(short (&array)[N], const std::vector<short>& values) {
    std::size_t i = 0;
    for (; i < values.size() && i < N; ++i) array[i] = values[i];
    if (i < N) array[i] = ICAL_RECURRENCE_ARRAY_MAX;
}

template <std::size_t N>
std::vector<int> Read(const short (&array)[N]) {
    std::vector<int> out;
    for (std::size_t i = 0; i < N && array[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        out.push_back(array[i]);
    return out;
}

icalrecurrencetype ToRecurrence(const Rule& rule) {
    icalrecurrencetype r{};
    // Sets the BY arrays to their end marker. The zeros left by the initializer would otherwise
    // count as values, so that an untouched by_hour would mean BYHOUR=0.
    icalrecurrencetype_clear(&r);
    r.freq = ToFrequency(rule.frequency);
    r.interval = static_cast<short>(rule.interval);
    r.count = rule.count;
    // Without an end date, until stays the null time set by the clear above, which FromRecurrence
    // reads back as no end date.
    if (rule.until) r.until = ToTime(*rule.until);
    std::vector<short> values;
    for (int m : rule.byMonth) values.push_back(static_cast<short>(m));
    Fill(r.by_month, values);
    values.clear();
    for (int d : rule.byMonthDay) values.push_back(static_cast<short>(d));
    Fill(r.by_month_day, values);
    values.clear();
    for (const WeekdayPlace& d : rule.byDay) values.push_back(EncodeDay(d));
    Fill(r.by_day, values);
    values.clear();
    for (int p : rule.bySetPos) values.push_back(static_cast<short>(p));
    Fill(r.by_set_pos, values);
    return r;
}

Rule FromRecurrence(const icalrecurrencetype& r) {
    Rule rule;
    rule.frequency = FromFrequency(r.freq);
    rule.interval = r.interval;
    rule.count = r.count;
    if (!icaltime_is_null_time(r.until)) rule.until = FromTime(r.until);
    rule.byMonth = Read(r.by_month);
    rule.byMonthDay = Read(r.by_month_day);
    rule.bySetPos = Read(r.by_set_pos);
    // Undoes EncodeDay: -10 splits into libical weekday 2 and position -1, and taking 1 off the
    // weekday gives Monday as 1 again.
    for (int code : Read(r.by_day)) {
        const auto day = static_cast<short>(code);
        rule.byDay.push_back(
            WeekdayPlace{static_cast<int>(icalrecurrencetype_day_day_of_week(day)) - 1,
                         icalrecurrencetype_day_position(day)});
    }
    // Rule has no fields for these parts, so their names are noted instead. A caller can then tell
    // that the rule says more than its fields show. Looking at the first element is enough, as an
    // unused array starts with the marker.
    auto other = [&](const char* name, bool present) {
        if (present) rule.otherParts.emplace_back(name);
    };
    other("BYSECOND", r.by_second[0] != ICAL_RECURRENCE_ARRAY_MAX);
    other("BYMINUTE", r.by_minute[0] != ICAL_RECURRENCE_ARRAY_MAX);
    other("BYHOUR", r.by_hour[0] != ICAL_RECURRENCE_ARRAY_MAX);
    other("BYYEARDAY", r.by_year_day[0] != ICAL_RECURRENCE_ARRAY_MAX);
    other("BYWEEKNO", r.by_week_no[0] != ICAL_RECURRENCE_ARRAY_MAX);
    return rule;
}

// Builds the libical form of a component, which the caller must free; Writer::Add does so through
// ComponentPtr. Everything added on the way passes into the ownership of the result.
icalcomponent* ToComponent(const Component& c, const icaltimetype& stamp) {
    icalcomponent* out = icalcomponent_new(icalcomponent_string_to_kind(c.kind.c_str()));
    icalcomponent_add_property(out, icalproperty_new_uid(c.uid.c_str()));
    icalcomponent_add_property(out, icalproperty_new_dtstamp(stamp));
    // Every component has a SUMMARY, empty or not: some readers refuse a file without one.
    icalcomponent_add_property(out, icalproperty_new_summary(c.summary.c_str()));
    for (const std::string& category : c.categories)
        icalcomponent_add_property(out, icalproperty_new_categories(category.c_str()));
    // Priority 0 means undefined in iCalendar, so it is left out rather than written.
    if (c.priority > 0) icalcomponent_add_property(out, icalproperty_new_priority(c.priority));
    if (c.start) icalcomponent_add_property(out, icalproperty_new_dtstart(ToTime(*c.start)));
    for (const Rule& rule : c.rules)
        icalcomponent_add_property(out, icalproperty_new_rrule(ToRecurrence(rule)));
    if (!c.vogKind.empty()) {
        // The new property holds just the value; the X- name has to be set separately, and it is
        // the name by which FromComponent finds the property again.
        icalproperty* kind = icalproperty_new_x(c.vogKind.c_str());
        icalproperty_set_x_name(kind, kVogKind);
        icalcomponent_add_property(out, kind);
    }
    for (const auto& days : c.alarmDaysBefore) {
        // An empty entry stands for an alarm that whole days cannot express, as AlarmDays reports
        // it, so there is no trigger to write for it.
        if (!days) continue;
        icalcomponent* alarm = icalcomponent_new_valarm();
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm, icalproperty_new_description(
                                              c.summary.empty() ? "Reminder" : c.summary.c_str()));
        icaltriggertype trigger{};
        // A null time tells libical that the trigger is a duration from the start and not a fixed
        // moment.
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_null_duration();
        // The sign is kept apart from the amount. 3 days before becomes a negative duration of 3
        // days (-P3D), while -1, a day after the start, becomes P1D.
        trigger.duration.is_neg = *days > 0 ? 1 : 0;
        trigger.duration.days = static_cast<unsigned int>(std::abs(*days));
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_component(out, alarm);
    }
    return out;
}

// Accepts a null property, so callers can pass the result of a search straight in; a missing
// property and a missing value both give an empty string.
std::string Text(icalproperty* p, const char* (*get)(const icalproperty*)) {
    const char* value = p ? get(p) : nullptr;
    return value ? value : "";
}

// Days from the alarm to the start, positive when the alarm comes first: -P1W gives 7, P2D gives
// -2. The result is empty when there is no trigger, when it is tied to the end or to a fixed time,
// or when it has hours, minutes or seconds, as in -P1DT12H.
std::optional<int> AlarmDays(icalcomponent* alarm) {
    icalproperty* p = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
    if (!p) return std::nullopt;
    icalparameter* related = icalproperty_get_first_parameter(p, ICAL_RELATED_PARAMETER);
    if (related && icalparameter_get_related(related) == ICAL_RELATED_END) return std::nullopt;
    const icaltriggertype t = icalproperty_get_trigger(p);
    if (!icaltime_is_null_time(t.time)) return std::nullopt;
    const icaldurationtype d = t.duration;
    if (d.hours || d.minutes || d.seconds) return std::nullopt;
    const int days = static_cast<int>(d.days + 7 * d.weeks);
    return d.is_neg ? days : -days;
}

// Removes the properties libical could not read (its X-LIC-ERROR notes), here and in the
// component's alarms; returns how many.
int DropUnreadable(icalcomponent* c) {
    int count = 0;
    // Searches from the first property again after each removal, because the component's iterator
    // cannot go on from a property that has been taken out. The property is detached before it is
    // freed, so the component keeps no pointer to it.
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY)) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
        ++count;
    }
    for (icalcomponent* inner = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); inner;
         inner = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
        count += DropUnreadable(inner);
    }
    return count;
}

constexpr std::int64_t kSecondsPerDay = 86400;

// Division rounding down, for a positive or negative dividend. Plain division would put one second
// before 1970 in day 0; here -1 / 86400 gives 0, less 1 for the remainder with differing signs,
// which is day -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Seconds of a wall-clock date and time counted as if it were UTC: day arithmetic in one scale.
std::int64_t WallSeconds(int year, int month, int day, int hour, int minute, int second) {
    // No zone is set, so the fields are counted as UTC. Each calendar day is then 86400 seconds
    // long, even one that a clock change makes 23 hours long on a real clock.
    icaltimetype t = icaltime_null_time();
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return static_cast<std::int64_t>(icaltime_as_timet(t));
}

// The way back from WallSeconds to a date. Reading the count as UTC adds no offset, so the day
// comes out as it went in.
Date DateOfWall(std::int64_t wall) {
    const icaltimetype t = icaltime_from_timet_with_zone(static_cast<time_t>(wall), 0,
                                                         icaltimezone_get_utc_timezone());
    return Date{t.year, t.month, t.day};
}

// The wall-clock seconds the process's local clock shows at instant `t`.
std::int64_t LocalWall(time_t t) {
    // The result depends on the process's time zone. With a clock one hour ahead of UTC, 23:30 UTC
    // on 1 March counts as 00:30 on 2 March, and so falls on the next date.
    std::tm local{};
    localtime_r(&t, &local);
    return WallSeconds(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec);
}

}  // namespace

// The time zones of the calendar being read: its VTIMEZONEs by TZID.
struct Reader::Zones {
    struct Free {
        // The 1 has libical free the zone object itself as well as its contents.
        void operator()(icaltimezone* z) const { icaltimezone_free(z, 1); }
    };
    // The transparent comparison lets Find look up a string_view without building a string.
    std::map<std::string, std::unique_ptr<icaltimezone, Free>, std::less<>> byId;

    // Stores one VTIMEZONE under its TZID; a later one with the same TZID replaces it. Text that
    // does not parse or has no usable TZID is passed over, and times naming that zone then depend
    // on the system's zones.
    void Add(const std::string& text) {
        icalcomponent* c = icalparser_parse_string(text.c_str());
        if (!c) return;
        std::unique_ptr<icaltimezone, Free> zone(icaltimezone_new());
        // On success the zone owns the component and frees it. On failure it has not taken it, so
        // the component must be freed here.
        if (!icaltimezone_set_component(zone.get(), c)) {
            icalcomponent_free(c);
            return;
        }
        const char* id = icaltimezone_get_tzid(zone.get());
        if (id) byId[id] = std::move(zone);
    }

    // The file's zone of that name, else the system's; nullptr when neither knows it.
    icaltimezone* Find(const char* id) const {
        if (!id) return nullptr;
        if (auto it = byId.find(std::string_view(id)); it != byId.end()) return it->second.get();
        return icaltimezone_get_builtin_timezone(id);
    }
};

namespace {

// A time of a property in the local clock's wall seconds; `unknown` set for a TZID nobody knows.
std::int64_t Wall(icalproperty* p, const icaltimetype& t, const Reader::Zones& zones,
                  bool& unknown) {
    const std::int64_t written = WallSeconds(t.year, t.month, t.day, t.is_date ? 0 : t.hour,
                                             t.is_date ? 0 : t.minute, t.is_date ? 0 : t.second);
    // A date without a time is the same day in every zone, so it must return before any conversion
    // can shift it.
    if (t.is_date) return written;
    if (icaltime_is_utc(t)) return LocalWall(icaltime_as_timet(t));
    icalparameter* tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    if (!tzid) return written;  // floating: as it stands
    icaltimezone* zone = zones.Find(icalparameter_get_tzid(tzid));
    if (!zone) {
        // The time is still used as written, as if it were local, and the flag lets the caller
        // report that its date may be off.
        unknown = true;
        return written;
    }
    return LocalWall(icaltime_as_timet_with_zone(t, zone));
}

Component FromComponent(icalcomponent* c, const Reader::Zones& zones) {
    Component out;
    // Comes first and changes the component passed in: the unreadable properties are counted and
    // removed before the rest is read.
    out.unreadable = DropUnreadable(c);
    out.uid = Text(icalcomponent_get_first_property(c, ICAL_UID_PROPERTY), icalproperty_get_uid);
    out.summary =
        Text(icalcomponent_get_first_property(c, ICAL_SUMMARY_PROPERTY), icalproperty_get_summary);
    // The component has a single property iterator, which the loops here share. A loop's body must
    // not search the component for another property, or the loop would lose its place.
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_CATEGORIES_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_CATEGORIES_PROPERTY)) {
        out.categories.push_back(Text(p, icalproperty_get_categories));
    }
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_PRIORITY_PROPERTY))
        out.priority = icalproperty_get_priority(p);
    std::optional<std::int64_t> startWall;
    bool startIsDate = true;
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY)) {
        const icaltimetype t = icalproperty_get_dtstart(p);
        if (!icaltime_is_null_time(t)) {
            startWall = Wall(p, t, zones, out.startZoneUnknown);
            out.start = DateOfWall(*startWall);
            // The two dates can differ: a start at 23:30 UTC on 1 March is written as 1 March, but
            // start holds 2 March where the local clock is an hour ahead.
            out.writtenStart = FromTime(t);
            out.startHasTime = !t.is_date;
            startIsDate = t.is_date != 0;
        }
    }
    if (startWall) {
        // DURATION is looked at only when there is no DTEND. An end that is not after the start
        // leaves the day count at its default, and an unknown zone on the end is not reported.
        std::optional<std::int64_t> endWall;
        bool ignored = false;
        if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_DTEND_PROPERTY)) {
            const icaltimetype t = icalproperty_get_dtend(p);
            if (!icaltime_is_null_time(t)) endWall = Wall(p, t, zones, ignored);
        } else if (icalproperty* d = icalcomponent_get_first_property(c, ICAL_DURATION_PROPERTY)) {
            endWall = *startWall + icaldurationtype_as_int(icalproperty_get_duration(d));
        }
        if (endWall && *endWall > *startWall) {
            // A whole-day end is the day after the last; a timed one ends within its last day.
            const std::int64_t last = startIsDate ? *endWall - kSecondsPerDay : *endWall - 1;
            // Counts the calendar days touched, first and last included. Whole days from 1 March
            // with an end of 3 March have 2 March as their last, giving 2. A timed event from
            // 22:00 to midnight ends a second earlier, still on its first day, giving 1.
            out.days = static_cast<int>(FloorDiv(last, kSecondsPerDay) -
                                        FloorDiv(*startWall, kSecondsPerDay) + 1);
            // A whole-day start with an end less than a day later, such as a duration of 12 hours,
            // puts the last day before the first and gives 0; it still takes up one day.
            out.days = std::max(out.days, 1);
        }
    }
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY)) {
        out.rules.push_back(FromRecurrence(icalproperty_get_rrule(p)));
    }
    bool ignored = false;
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RECURRENCEID_PROPERTY)) {
        // Brought to the local clock like the start, as are the exceptions and extra dates below,
        // so that all of them are dates on the same scale.
        out.recurrenceId = DateOfWall(Wall(p, icalproperty_get_recurrenceid(p), zones, ignored));
    }
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_EXDATE_PROPERTY)) {
        out.exceptions.push_back(DateOfWall(Wall(p, icalproperty_get_exdate(p), zones, ignored)));
    }
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
        // An RDATE may hold a period instead of a time; its start is then the extra date.
        const icaltimetype t = icaltime_is_null_time(value.time) ? value.period.start : value.time;
        out.extraDates.push_back(DateOfWall(Wall(p, t, zones, ignored)));
    }
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY)) {
        const char* name = icalproperty_get_x_name(p);
        if (name && std::string_view(name) == kVogKind) out.vogKind = Text(p, icalproperty_get_x);
    }
    for (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT)) {
        // Alarms that AlarmDays cannot express are kept as empty entries, so the list has one
        // entry for each alarm.
        out.alarmDaysBefore.push_back(AlarmDays(a));
    }
    return out;
}

std::string Upper(std::string_view text) {
    std::string out(text);
    // The cast is needed because toupper is undefined for negative values, which bytes of
    // non-ASCII text have where char is signed.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// A content line's name (upper case, without its parameters) and value.
struct ContentLine {
    std::string name;
    // Points into the line given to Split, so it is valid only while that string is neither
    // changed nor destroyed. The name is a copy of its own.
    std::string_view value;
};

// Cuts at the first colon outside quotes: DTSTART;TZID="A:B":20240301 gives the name DTSTART and
// the value 20240301. A line without such a colon gets an empty value.
ContentLine Split(std::string_view line) {
    bool quoted = false;
    std::size_t nameEnd = std::string_view::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if ((c == ';' || c == ':') && nameEnd == std::string_view::npos) nameEnd = i;
        if (c == ':') {
            return {Upper(line.substr(0, nameEnd)), line.substr(i + 1)};
        }
    }
    return {Upper(line.substr(0, nameEnd)), {}};
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

// Text properties whose empty value RFC 5545 allows and libical refuses: such a line says
// nothing and is passed over before libical sees it.
bool EmptyText(const ContentLine& line) {
    if (!Trim(line.value).empty()) return false;
    constexpr std::string_view kText[] = {"SUMMARY",    "DESCRIPTION", "LOCATION",  "COMMENT",
                                          "CATEGORIES", "CONTACT",     "RESOURCES", "URL"};
    return std::ranges::find(kText, line.name) != std::end(kText) || line.name.starts_with("X-");
}

// Length of the UTF-8 sequence starting at `at`, which must lie within the text, or 0 if the lead
// byte is no lead, the text ends too soon or a following byte is not a continuation byte.
std::size_t Utf8Length(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    if (length == 0 || at + length > bytes.size()) return 0;
    if (length == 2 && lead < 0xC2) return 0;  // overlong
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(bytes[at + i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

// Takes each byte that starts no UTF-8 sequence as one Windows-1252 character and goes on with the
// next byte, so text mixing both encodings comes through. In "caf" followed by the byte E9, E9
// announces three bytes where one is left, so it is converted alone to C3 A9. `changed` may be
// null.
std::string RepairUtf8(std::string_view bytes, bool* changed) {
    std::string out;
    out.reserve(bytes.size());
    bool any = false;
    for (std::size_t i = 0; i < bytes.size();) {
        if (const std::size_t length = Utf8Length(bytes, i)) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            out += codepage::ToUtf8(bytes.substr(i, 1));
            any = true;
            ++i;
        }
    }
    if (changed) *changed = any;
    return out;
}

// Writes the calendar's head at once. The stream is kept by reference and must outlive the writer.
Writer::Writer(std::ostream& stream, const std::string& productId) : out(stream) {
    // The calendar's own lines from libical, split where its components go.
    ComponentPtr root(icalcomponent_new_vcalendar());
    icalcomponent_add_property(root.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(root.get(), icalproperty_new_prodid(productId.c_str()));
    const std::unique_ptr<char, decltype(&std::free)> shell(
        icalcomponent_as_ical_string_r(root.get()), &std::free);
    const std::string text = shell ? shell.get() : "";
    constexpr std::string_view kEnd = "END:VCALENDAR";
    // Searches from the back, so the same words inside the product id would not split the text too
    // early. If libical gave no text, nothing is written and the ending stays empty.
    const std::size_t end = text.rfind(kEnd);
    out << text.substr(0, end);
    ending = end == std::string::npos ? std::string() : text.substr(end);
}

void Writer::Add(const Component& c) {
    const icaltimetype stamp = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
    const ComponentPtr component(ToComponent(c, stamp));
    const std::unique_ptr<char, decltype(&std::free)> part(
        icalcomponent_as_ical_string_r(component.get()), &std::free);
    if (part) out << part.get();
}

// To be called once, after the last Add: without it the calendar has no END:VCALENDAR, and a
// second call would write that line again.
void Writer::Finish() {
    out << ending;
    out.flush();
}

std::string Write(const std::vector<Component>& components) {
    std::ostringstream text;
    Writer writer(text);
    for (const Component& c : components) writer.Add(c);
    writer.Finish();
    return text.str();
}

Reader::Reader(std::istream& stream) : in(stream), zones(std::make_unique<Zones>()) {}
// Defined here because destroying the unique_ptr needs the complete type Zones, which this source
// file defines.
Reader::~Reader() = default;

// Returns false both at the end of the input and on a fault, and goes on doing so; only error
// tells the two apart.
bool Reader::NextLine(std::string& line) {
    if (ended || !error.empty()) return false;
    if (!std::getline(in, line)) {
        ended = true;
        if (in.bad()) error = "it cannot be read through";
        return false;
    }
    // getline removes just the line feed, so files with CRLF and with bare LF endings read alike.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kLargestLine) {
        error = "a line is longer than 1 MB";
        return false;
    }
    // The text goes to libical as a C string, which would end unnoticed at the first null byte.
    if (line.find('\0') != std::string::npos) {
        error = "the file holds binary data, not iCalendar text";
        return false;
    }
    return true;
}

// A line is known to be complete only once the next one turns out not to continue it, so one line
// is held back in pending. For "SUMMARY:Tea", " m" and "UID:1", the second is joined to the first,
// and the third releases "SUMMARY:Team" and is held in its place.
bool Reader::LogicalLine(std::string& line) {
    for (std::string physical; NextLine(physical);) {
        // Blank lines carry nothing, even between a line and its continuation.
        if (physical.empty()) continue;
        if (physical.front() == ' ' || physical.front() == '\t') {
            // A continuation with no line before it has nothing to join and is dropped.
            if (!havePending) continue;
            // The 1 is a start position: just the one folding blank goes, and further blanks
            // belong to the text.
            pending.append(physical, 1);
            // NextLine limits each physical line; this limits their sum, which many short
            // continuations could otherwise push up without end.
            if (pending.size() > kLargestLine) {
                error = "a line is longer than 1 MB";
                return false;
            }
            continue;
        }
        if (havePending) {
            line = std::exchange(pending, std::move(physical));
            return true;
        }
        pending = std::move(physical);
        havePending = true;
    }
    // At the end of the input the held line is still due and is given out last; after a fault it
    // is not.
    if (!error.empty() || !havePending) return false;
    havePending = false;
    line = std::move(pending);
    return true;
}

std::optional<Component> Reader::Take(const std::string& kind, const std::string& text,
                                      bool as1252) {
    Component out;
    const icalcomponent_kind known = icalcomponent_string_to_kind(kind.c_str());
    if (known == ICAL_VEVENT_COMPONENT || known == ICAL_VTODO_COMPONENT ||
        known == ICAL_VJOURNAL_COMPONENT) {
        ComponentPtr parsed(icalparser_parse_string(text.c_str()));
        icalcomponent* c = parsed.get();
        // libical puts a wrapper around the result when the text holds more than one component at
        // the top; the first of them is then used.
        if (c && icalcomponent_isa(c) == ICAL_XROOT_COMPONENT)
            c = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT);
        // If libical makes nothing of the text, the component is still returned, with its kind and
        // encoding flag but otherwise empty.
        if (c) out = FromComponent(c, *zones);
    } else {
        // A kind libical does not know: only its UID and summary, to name it in the report.
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const ContentLine l = Split(line);
            // The first UID and summary win, so those of an inner component further down do not
            // replace them. Their values stay as written, escapes included.
            if (l.name == "UID" && out.uid.empty()) out.uid = l.value;
            if (l.name == "SUMMARY" && out.summary.empty()) out.summary = l.value;
        }
    }
    // Set only now, because the result of FromComponent replaces the whole of `out`.
    out.kind = kind;
    out.readAs1252 = as1252;
    return out;
}

// Gives the next component, or nothing at the end or on a fault, which error tells apart. The
// place in the file is kept in members between calls, so calling it until it gives nothing reads
// all calendars in the stream.
std::optional<Component> Reader::Next() {
    std::string line;
    while (LogicalLine(line)) {
        const ContentLine l = Split(line);
        // Upper-cased and trimmed, so that "begin:vcalendar " is recognised too; being a copy, it
        // also outlives changes to the line.
        const std::string value = Upper(Trim(l.value));
        if (!inCalendar) {
            // Anything outside a VCALENDAR is passed over.
            if (l.name == "BEGIN" && value == "VCALENDAR") {
                inCalendar = true;
                ++calendars;
                // A TZID holds only within its own calendar, so zones of an earlier one must not
                // serve the next.
                zones->byId.clear();
            }
            continue;
        }
        if (l.name == "END" && value == "VCALENDAR") {
            inCalendar = false;
            continue;
        }
        if (l.name != "BEGIN") continue;  // the calendar's own properties
        // One component, its inner ones (alarms, a time zone's rules) with it.
        const std::string& kind = value;
        std::string text;
        bool as1252 = false;
        std::string inner = line;
        // Depth counts the components still open. BEGIN:VEVENT starts at 1, an inner BEGIN:VALARM
        // makes 2, its END 1, and END:VEVENT 0. An END is counted after its line is added, so the
        // text includes the closing line, and a BEGIN when it is fetched, so the first is not
        // counted twice.
        for (int depth = 1;;) {
            bool repaired = false;
            const ContentLine i = Split(inner);
            if (!EmptyText(i)) {
                text += RepairUtf8(inner, &repaired);
                text += "\r\n";
            }
            as1252 = as1252 || repaired;
            if (i.name == "END") --depth;
            if (depth == 0) break;
            if (!LogicalLine(inner)) {
                // A fault already noted while reading lines is the real cause and is kept;
                // otherwise the input simply ended inside the component.
                if (error.empty()) error = "it is cut short: END:" + kind + " is missing";
                return std::nullopt;
            }
            if (Split(inner).name == "BEGIN") ++depth;
        }
        if (kind == "VTIMEZONE") {
            zones->Add(text);
            continue;
        }
        return Take(kind, text, as1252);
    }
    if (!error.empty()) return std::nullopt;
    // The input has ended without a read fault. A calendar still open or none found at all is an
    // error; otherwise error stays empty, which marks a proper end.
    if (inCalendar) {
        error = "it is cut short: END:VCALENDAR is missing";
    } else if (calendars == 0) {
        error = "it holds no VCALENDAR, so it is not an iCalendar file";
    }
    return std::nullopt;
}

// Puts one question mark for each character with no single-byte counterpart and counts them: "a→b"
// becomes "a?b" with a count of 1, though the arrow takes three bytes. `replaced` may be null.
std::string ToWindows1252(std::string_view utf8, int* replaced) {
    std::string out;
    int count = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = byte < 0x80         ? 1
                                   : (byte >> 5) == 6  ? 2
                                   : (byte >> 4) == 14 ? 3
                                   : (byte >> 3) == 30 ? 4
                                                       : 0;
        std::optional<char> mapped;
        if (length > 0 && i + length <= utf8.size()) {
            if (auto one = codepage::FromUtf8(utf8.substr(i, length)); one && one->size() == 1)
                mapped = one->front();
        }
        if (mapped) {
            out += *mapped;
        } else {
            out += '?';
            ++count;
        }
        // A byte that cannot start a sequence has length 0 and is stepped over singly, or the loop
        // would never end.
        i += length > 0 ? length : 1;
    }
    if (replaced) *replaced = count;
    return out;
}

std::string FromWindows1252(std::string_view text1252) {
    return codepage::ToUtf8(text1252);
}

}  // namespace platform::ical
