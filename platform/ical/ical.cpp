#include "platform/ical/ical.h"

#include <libical/ical.h>

#include "platform/system/codepage.h"

#include <algorithm>
#include <memory>

namespace platform::ical {

namespace {

struct ComponentDeleter {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentDeleter>;

icaltimetype ToTime(const Date& d) {
    icaltimetype t = icaltime_null_date();
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    t.is_date = 1;
    return t;
}

Date FromTime(const icaltimetype& t) {
    return Date{t.year, t.month, t.day};
}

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
    const int weekday = d.weekday + 1;
    const int place = std::abs(d.place);
    const int code = weekday + 8 * place;
    return static_cast<short>(d.place < 0 ? -code : code);
}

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
    icalrecurrencetype_clear(&r);
    r.freq = ToFrequency(rule.frequency);
    r.interval = static_cast<short>(rule.interval);
    r.count = rule.count;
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
    for (int code : Read(r.by_day)) {
        const auto day = static_cast<short>(code);
        rule.byDay.push_back(
            WeekdayPlace{static_cast<int>(icalrecurrencetype_day_day_of_week(day)) - 1,
                         icalrecurrencetype_day_position(day)});
    }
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

icalcomponent* ToComponent(const Component& c, const icaltimetype& stamp) {
    icalcomponent* out = icalcomponent_new(icalcomponent_string_to_kind(c.kind.c_str()));
    icalcomponent_add_property(out, icalproperty_new_uid(c.uid.c_str()));
    icalcomponent_add_property(out, icalproperty_new_dtstamp(stamp));
    if (!c.summary.empty())
        icalcomponent_add_property(out, icalproperty_new_summary(c.summary.c_str()));
    for (const std::string& category : c.categories)
        icalcomponent_add_property(out, icalproperty_new_categories(category.c_str()));
    if (c.priority > 0) icalcomponent_add_property(out, icalproperty_new_priority(c.priority));
    if (c.start) icalcomponent_add_property(out, icalproperty_new_dtstart(ToTime(*c.start)));
    if (c.end) icalcomponent_add_property(out, icalproperty_new_dtend(ToTime(*c.end)));
    for (const Rule& rule : c.rules)
        icalcomponent_add_property(out, icalproperty_new_rrule(ToRecurrence(rule)));
    for (const auto& days : c.alarmDaysBefore) {
        if (!days) continue;
        icalcomponent* alarm = icalcomponent_new_valarm();
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm, icalproperty_new_description(
                                              c.summary.empty() ? "Reminder" : c.summary.c_str()));
        icaltriggertype trigger{};
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_null_duration();
        trigger.duration.is_neg = *days > 0 ? 1 : 0;
        trigger.duration.days = static_cast<unsigned int>(std::abs(*days));
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_component(out, alarm);
    }
    return out;
}

std::string Text(icalproperty* p, const char* (*get)(const icalproperty*)) {
    const char* value = p ? get(p) : nullptr;
    return value ? value : "";
}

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

Component FromComponent(icalcomponent* c) {
    Component out;
    out.kind = icalcomponent_kind_to_string(icalcomponent_isa(c));
    out.uid = Text(icalcomponent_get_first_property(c, ICAL_UID_PROPERTY), icalproperty_get_uid);
    out.summary =
        Text(icalcomponent_get_first_property(c, ICAL_SUMMARY_PROPERTY), icalproperty_get_summary);
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_CATEGORIES_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_CATEGORIES_PROPERTY)) {
        out.categories.push_back(Text(p, icalproperty_get_categories));
    }
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_PRIORITY_PROPERTY))
        out.priority = icalproperty_get_priority(p);
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY)) {
        const icaltimetype t = icalproperty_get_dtstart(p);
        out.start = FromTime(t);
        out.startHasTime = !t.is_date;
        out.startHasZone = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER) != nullptr;
    }
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_DTEND_PROPERTY)) {
        out.end = FromTime(icalproperty_get_dtend(p));
    }
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_RRULE_PROPERTY)) {
        out.rules.push_back(FromRecurrence(icalproperty_get_rrule(p)));
    }
    out.hasExtraDates = icalcomponent_get_first_property(c, ICAL_RDATE_PROPERTY) ||
                        icalcomponent_get_first_property(c, ICAL_EXDATE_PROPERTY);
    for (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT)) {
        out.alarmDaysBefore.push_back(AlarmDays(a));
    }
    return out;
}

// The first parse error libical noted inside `c`, if any.
std::string FirstError(icalcomponent* c) {
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY)) {
        const char* text = icalproperty_get_xlicerror(p);
        return text ? text : "a property that cannot be read";
    }
    for (icalcomponent* inner = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); inner;
         inner = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
        if (std::string e = FirstError(inner); !e.empty()) return e;
    }
    return {};
}

}  // namespace

std::string Write(const Calendar& calendar) {
    // The calendar's own lines, then each component written on its own and let go at once, so
    // that a large calendar is never held twice in libical's form.
    ComponentPtr root(icalcomponent_new_vcalendar());
    icalcomponent_add_property(root.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(root.get(), icalproperty_new_prodid(calendar.productId.c_str()));
    const std::unique_ptr<char, decltype(&std::free)> shell(
        icalcomponent_as_ical_string_r(root.get()), &std::free);
    std::string text = shell ? shell.get() : "";
    constexpr std::string_view kEnd = "END:VCALENDAR";
    const std::size_t end = text.rfind(kEnd);
    if (end == std::string::npos) return text;
    std::string out = text.substr(0, end);
    const icaltimetype stamp = icaltime_current_time_with_zone(icaltimezone_get_utc_timezone());
    for (const Component& c : calendar.components) {
        const ComponentPtr component(ToComponent(c, stamp));
        const std::unique_ptr<char, decltype(&std::free)> part(
            icalcomponent_as_ical_string_r(component.get()), &std::free);
        if (part) out += part.get();
    }
    out += text.substr(end);
    return out;
}

ParseResult Parse(std::string_view text) {
    ParseResult result;
    if (text.find('\0') != std::string_view::npos) {
        result.error = "the file holds binary data, not iCalendar text";
        return result;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (end - start > kLargestLine) {
            result.error = "a line is longer than 1 MB";
            return result;
        }
        start = end + 1;
    }
    if (text.size() > kLargestFile) {
        result.error = "the file is larger than 64 MB";
        return result;
    }
    if (text.find("BEGIN:VCALENDAR") != std::string_view::npos &&
        text.find("END:VCALENDAR") == std::string_view::npos) {
        result.error = "it is cut short: END:VCALENDAR is missing";
        return result;
    }
    const std::string copy(text);
    ComponentPtr root(icalparser_parse_string(copy.c_str()));
    if (!root) {
        result.error = "no calendar could be read from it";
        return result;
    }
    icalcomponent* calendar = root.get();
    if (icalcomponent_isa(calendar) == ICAL_XROOT_COMPONENT) {
        calendar = icalcomponent_get_first_component(calendar, ICAL_VCALENDAR_COMPONENT);
    }
    if (!calendar || icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT) {
        result.error = "it holds no VCALENDAR";
        return result;
    }
    if (std::string e = FirstError(calendar); !e.empty()) {
        result.error = "it is damaged: " + e;
        return result;
    }
    Calendar out;
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        if (icalcomponent_isa(c) == ICAL_VTIMEZONE_COMPONENT) continue;
        out.components.push_back(FromComponent(c));
    }
    result.calendar = std::move(out);
    return result;
}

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
        i += length > 0 ? length : 1;
    }
    if (replaced) *replaced = count;
    return out;
}

std::string FromWindows1252(std::string_view text1252) {
    return codepage::ToUtf8(text1252);
}

}  // namespace platform::ical
