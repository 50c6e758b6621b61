/*
 * Turns the work stretches of a set of logs into three text formats, each returned as one string:
 * CSV, iCalendar and Timewarrior JSON. Each export walks the logs and their stretches, converts
 * Windows-1252 text to UTF-8 and then escapes it by the rules of its own format. CSV keeps local
 * wall-clock times, while the other two first build a local zone covering the years in the data
 * and use it to get UTC moments. An open stretch has no end yet, so its `to` and `elapsed` stay
 * unread and its end is left out of the output.
 */
#include "tools/log/exports.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

#include "platform/ical/ical.h"
#include "tools/log/local_time.h"
#include "tools/log/report.h"
#include "worklog/log_listing.h"

namespace vlog {
namespace {

constexpr int kMinutesPerHour = 60;
constexpr std::size_t kFoldAt = 75;  // octets of an iCalendar content line
constexpr unsigned char kFirstPrintable = 0x20;

// Runs before any escaping or folding, since the folding in IcalLine relies on UTF-8 lead bytes.
std::string Utf8(std::string_view text1252) {
    return platform::ical::FromWindows1252(text1252);
}

// 2 hours 30 minutes gives 2 * 60 + 30 = 150.
int Minutes(worklog::HoursMinutes elapsed) {
    return elapsed.hours * kMinutesPerHour + elapsed.minutes;
}

// The end of a closed stretch as written; one that lies before its start (the clock was set
// back) ends at its start, as the log counts it.
Stamp EndOf(const Stretch& s) {
    const Stamp start{s.from.date, s.from.time};
    if (s.open) return start;
    const Stamp end{s.to.date, s.to.time};
    return WallSeconds(end) < WallSeconds(start) ? start : end;
}

// The local zone over the years the stretches span.
LocalZone ZoneOf(const LogData& data) {
    // Seeded the wrong way round so that the first stretch replaces both; if there is none,
    // `first` stays above `last`, which the return below tests for.
    int first = std::numeric_limits<int>::max();
    int last = std::numeric_limits<int>::min();
    for (const Log& log : data.logs) {
        for (const Stretch& s : log.stretches) {
            first = std::min(first, int{s.from.date.year});
            // An open stretch counts by its start year alone. A closed one running from 31
            // December 2023 into 1 January 2024 widens the range to both years.
            last = std::max(last, int{s.open ? s.from.date.year : s.to.date.year});
        }
    }
    return first > last ? LocalZone(0, -1) : LocalZone(first, last);
}

// ---- CSV ----------------------------------------------------------------------------------------

std::string IsoLocal(const worklog::LogStamp& stamp) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02dT%02d:%02d:00", stamp.date.year,
                  stamp.date.month, stamp.date.day, stamp.time.hour, stamp.time.minute);
    return text.data();
}

// Hours as a decimal with a point: "2.5", "0.3333", "3".
std::string DecimalHours(int minutes) {
    std::array<char, 32> text{};
    // Four decimals at first: 150 minutes gives "2.5000" and 20 minutes "0.3333"; the zeros at the
    // end are then stripped.
    std::snprintf(text.data(), text.size(), "%.4f", minutes / double{kMinutesPerHour});
    std::string out = text.data();
    while (out.back() == '0') out.pop_back();
    // The point stops the loop above, so "10.0000" shrinks to "10." and then to "10", never to
    // "1".
    if (out.back() == '.') out.pop_back();
    return out;
}

std::string Money(float amount) {
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), "%.2f", static_cast<double>(amount));
    return text.data();
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: a "b" becomes "a ""b""".
void CsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// ---- iCalendar ----------------------------------------------------------------------------------

std::string IcalText(std::string_view text) {
    // Backslash, semicolon and comma get a backslash in front; a line feed becomes the two
    // characters \n, as a raw one would end the content line.
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == ';' || c == ',') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}

// A content line folded after 75 octets, never inside a UTF-8 character.
void IcalLine(std::string& out, std::string_view line) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        std::size_t length = 1;
        // The lead byte tells how many octets the character takes, so it is copied whole or moved
        // whole to the next line.
        if (c >= 0xF0U)
            length = 4;
        else if (c >= 0xE0U)
            length = 3;
        else if (c >= 0xC0U)
            length = 2;
        if (width + length > kFoldAt) {
            out += "\r\n ";
            // The space that opens a continuation line counts towards its 75 octets. A line of 80
            // ASCII characters becomes 75, then a space and the other 5.
            width = 1;
        }
        out.append(line.substr(i, length));
        width += length;
        // The loop's own ++i accounts for the last octet of the character.
        i += length - 1;
    }
    out += "\r\n";
}

void Timezone(std::string& out, const std::string& zone, const LocalZone& local) {
    // Without observances no VTIMEZONE block is written at all.
    if (local.Observances().empty()) return;
    IcalLine(out, "BEGIN:VTIMEZONE");
    IcalLine(out, "TZID:" + IcalText(zone));
    for (const Observance& o : local.Observances()) {
        const char* kind = o.daylight ? "DAYLIGHT" : "STANDARD";
        IcalLine(out, std::string("BEGIN:") + kind);
        IcalLine(out, "DTSTART:" + o.start);
        IcalLine(out, "TZOFFSETFROM:" + OffsetText(o.fromSeconds));
        IcalLine(out, "TZOFFSETTO:" + OffsetText(o.toSeconds));
        if (!o.name.empty()) IcalLine(out, "TZNAME:" + IcalText(o.name));
        IcalLine(out, std::string("END:") + kind);
    }
    IcalLine(out, "END:VTIMEZONE");
}

std::string Compact(const Stamp& s) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04d%02d%02dT%02d%02d00", s.date.year, s.date.month,
                  s.date.day, s.time.hour, s.time.minute);
    return text.data();
}

// ---- Timewarrior --------------------------------------------------------------------------------

void JsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        // Compared as unsigned, so UTF-8 octets from 0x80 up are not taken for negative control
        // characters and pass through unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < kFirstPrintable) {
            std::array<char, 8> escape{};
            std::snprintf(escape.data(), escape.size(), "\\u%04x", u);
            out += escape.data();
        } else {
            out += c;
        }
    }
    out += '"';
}

}  // namespace

std::string CsvExport(const LogData& data) {
    std::string out = "start,end,minutes,hours,job,client,task,rate,amount,status\r\n";
    for (const Log& log : data.logs) {
        const std::string name = Utf8(log.name);
        const std::string rate = Utf8(log.rate);
        const std::string job = std::to_string(log.job);
        for (const Stretch& s : log.stretches) {
            out += IsoLocal(s.from);
            out += ',';
            if (!s.open) {
                // The end is written as logged, even when it lies before the start, and the
                // minutes come from `elapsed`, not from the difference of the two times.
                out += IsoLocal(s.to) + ',' + std::to_string(Minutes(s.elapsed)) + ',' +
                       DecimalHours(Minutes(s.elapsed));
            } else {
                // Together with the commas on either side this leaves end, minutes and hours
                // empty, so the job stays in the fifth column.
                out += ",,";
            }
            out += ',' + job + ',';
            CsvField(out, name);
            out += ',';
            CsvField(out, Utf8(s.task));
            out += ',';
            CsvField(out, rate);
            out += ',';
            if (!s.open) out += Money(worklog::BilledAmount(s.elapsed, log.rate));
            out += s.open ? ",open\r\n" : ",closed\r\n";
        }
    }
    return out;
}

std::string IcalExport(const LogData& data) {
    const std::string zone = ZoneName();
    const LocalZone local = ZoneOf(data);
    std::string out;
    IcalLine(out, "BEGIN:VCALENDAR");
    IcalLine(out, "VERSION:2.0");
    IcalLine(out, "PRODID:-//Vog//vog-log work stretches//EN");
    Timezone(out, zone, local);
    // A zone given as a rule ("EST5EDT,M3.2.0,M11.1.0") is quoted as a parameter value.
    const bool quote = zone.find_first_of(",;:") != std::string::npos;
    // Holds everything between property name and value, giving lines such as
    // DTSTART;TZID=Europe/Berlin:20240305T090000.
    const std::string tzid = ";TZID=" + (quote ? '"' + zone + '"' : zone) + ":";
    for (const Log& log : data.logs) {
        const std::string name = Utf8(log.name);
        for (const Stretch& s : log.stretches) {
            const Stamp start{s.from.date, s.from.time};
            const Stamp end = EndOf(s);
            IcalLine(out, "BEGIN:VEVENT");
            // File name and record number together tell events apart; record 0 of a file is
            // written as 1.
            IcalLine(out, "UID:" + log.file + "-" + std::to_string(s.record + 1) + "@vog-log");
            // The moment the stretch was written down: its log-off, or its log-on while open.
            IcalLine(out, "DTSTAMP:" + UtcText(local.UtcSeconds(
                                           s.open ? start : Stamp{s.to.date, s.to.time})));
            IcalLine(out, "DTSTART" + tzid + Compact(start));
            if (!s.open) IcalLine(out, "DTEND" + tzid + Compact(end));
            std::string summary = name;
            if (!s.task.empty()) summary += ": " + Utf8(s.task);
            if (s.open) summary += " (open)";
            IcalLine(out, "SUMMARY:" + IcalText(summary));
            if (s.open) IcalLine(out, "STATUS:TENTATIVE");
            IcalLine(out, "END:VEVENT");
        }
    }
    IcalLine(out, "END:VCALENDAR");
    return out;
}

std::string TimewarriorExport(const LogData& data) {
    struct Interval {
        std::int64_t start;
        std::int64_t end;
        const Log* log;
        const Stretch* stretch;
    };
    const LocalZone local = ZoneOf(data);
    std::vector<Interval> intervals;
    for (const Log& log : data.logs) {
        for (const Stretch& s : log.stretches) {
            // The pointers refer into `data`, which outlives this list.
            intervals.push_back(Interval{local.UtcSeconds(Stamp{s.from.date, s.from.time}),
                                         local.UtcSeconds(EndOf(s)), &log, &s});
        }
    }
    // Logs are read one after another, so their stretches have to be merged by start; those with
    // equal starts keep the order they were read in.
    std::ranges::stable_sort(intervals, {}, &Interval::start);
    std::string out = "[\n";
    std::size_t id = intervals.size();
    for (const Interval& i : intervals) {
        // Ids count down, so the latest interval gets 1: three intervals are numbered 3, 2, 1.
        out += R"({"id":)" + std::to_string(id--) + R"(,"start":")" + UtcText(i.start) + '"';
        if (!i.stretch->open) out += R"(,"end":")" + UtcText(i.end) + '"';
        out += R"(,"tags":[)";
        JsonString(out, Utf8(i.log->name));
        if (!i.stretch->task.empty()) {
            out += ',';
            JsonString(out, Utf8(i.stretch->task));
        }
        out += "]}";
        // `id` has already been lowered, so it reaches 0 at the last interval, which takes no
        // comma after it.
        out += id > 0 ? ",\n" : "\n";
    }
    return out + "]\n";
}

}  // namespace vlog
