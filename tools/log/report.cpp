/*
 * Builds the text report and holds the date helpers it needs. Report makes one pass over the
 * stretches, adding each closed one to a row and to its log's total and setting the open ones
 * aside as text. The rows sit in a map whose key order is the print order. Stored text stays
 * Windows-1252 until it is written out, where it becomes UTF-8 and is padded by characters.
 */
#include "tools/log/report.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <map>
#include <tuple>

#include "calendar/amount_text.h"
#include "calendar/day_number.h"
#include "calendar/elapsed.h"
#include "calendar/regional.h"
#include "platform/ical/ical.h"

namespace vlog {
namespace {

using worklog::HoursMinutes;

constexpr int kTwoDigits = 10;
constexpr int kMondayOffset = 1;  // (day number + 1) mod 7 is 0 on a Monday
constexpr int kThursday = 3;      // days from Monday
// A year and a month or week share one sortable number: week 11 of 2024 is 202411.
constexpr int kPeriodKeyScale = 100;
constexpr std::size_t kPeriodWidth = 10;
constexpr std::size_t kJobWidth = 7;
constexpr std::size_t kNameWidth = 30;
constexpr std::size_t kTaskWidth = 15;
constexpr std::size_t kHoursWidth = 9;
constexpr std::size_t kBillWidth = 13;

std::string TwoDigits(int n) {
    return (n < kTwoDigits ? "0" : "") + std::to_string(n);
}

// Characters, not bytes, so that UTF-8 names line up.
std::size_t Width(std::string_view text) {
    std::size_t width = 0;
    // Counts the bytes that begin a character: UTF-8 continuation bytes have the top bits 10 and
    // are skipped, so a two-byte letter has width 1.
    for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
    return width;
}
std::string Left(std::string_view text, std::size_t width) {
    std::string out(text);
    // Pads but never cuts, so a longer text pushes the columns after it to the right.
    out.append(width > Width(text) ? width - Width(text) : 0, ' ');
    return out;
}
std::string Right(std::string_view text, std::size_t width) {
    return std::string(width > Width(text) ? width - Width(text) : 0, ' ') + std::string(text);
}

void Add(HoursMinutes& total, HoursMinutes more) {
    AddHoursMinutes(more.hours, more.minutes, total.hours, total.minutes);
}

// The period a stretch belongs to: that of its log-on, as a sortable key and its label.
int PeriodKey(GroupBy by, CalDate date) {
    switch (by) {
        case GroupBy::Day:
            return DayNumber(date);
        case GroupBy::Week: {
            // The ISO year can differ from the date's own: 2024-12-30 gets the key 202501, which
            // sorts it with the January days of the same week.
            const IsoWeek w = IsoWeekOf(date);
            return w.year * kPeriodKeyScale + w.week;
        }
        case GroupBy::Month:
            return date.year * kPeriodKeyScale + date.month;
        case GroupBy::Client:
        case GroupBy::Task:
            // One key for every date, so rows are parted by client and task only.
            return 0;
    }
    return 0;
}

std::string PeriodLabel(GroupBy by, int key, CalDate date) {
    switch (by) {
        case GroupBy::Day:
            return IsoDate(date);
        case GroupBy::Week:
            // Year and number are taken back out of the key, so the label shows the ISO year:
            // 202501 becomes "2025-W01".
            return std::to_string(key / kPeriodKeyScale) + "-W" + TwoDigits(key % kPeriodKeyScale);
        case GroupBy::Month:
            return std::to_string(key / kPeriodKeyScale) + "-" + TwoDigits(key % kPeriodKeyScale);
        case GroupBy::Client:
        case GroupBy::Task:
            return {};
    }
    return {};
}

bool InRange(const ReportOptions& options, CalDate date) {
    const std::int32_t day = DayNumber(date);
    // Both ends count as inside, and a missing end sets no limit.
    if (options.from && day < DayNumber(*options.from)) return false;
    return !options.to || day <= DayNumber(*options.to);
}

bool Filtered(const ReportOptions& options) {
    return options.from.has_value() || options.to.has_value();
}

struct Row {
    std::string period;
    HoursMinutes hours;
};
// Period key, log index and task.
using RowKey = std::tuple<int, std::size_t, std::string>;

std::string Utf8(std::string_view text1252) {
    return platform::ical::FromWindows1252(text1252);
}

std::string ClientColumns(const Log& log) {
    return Right(std::to_string(log.job), kJobWidth) + "  " + Left(Utf8(log.name), kNameWidth);
}

std::string Bill(HoursMinutes hours, const Log& log) {
    // The amount comes from the hours and the client's rate text, and its formatted text is
    // converted like the other stored text.
    return Utf8(AmountText(worklog::BilledAmount(hours, log.rate)));
}

}  // namespace

IsoWeek IsoWeekOf(CalDate date) {
    const std::int32_t day = DayNumber(date);
    const std::int32_t fromMonday = (day + kMondayOffset) % kDaysPerWeek;
    // The Thursday of a week decides its year. For Sunday 2023-01-01 fromMonday is 6 and the
    // Thursday is 2022-12-29, so the year drops to 2022; 362 days after 1 January gives 362 / 7 +
    // 1 = week 52.
    const std::int32_t thursday = day - fromMonday + kThursday;
    int year = date.year;
    if (thursday < DayNumber(CalDate{static_cast<std::int16_t>(year), 1, 1})) --year;
    if (thursday >= DayNumber(CalDate{static_cast<std::int16_t>(year + 1), 1, 1})) ++year;
    const std::int32_t first = DayNumber(CalDate{static_cast<std::int16_t>(year), 1, 1});
    return IsoWeek{year, static_cast<int>((thursday - first) / kDaysPerWeek + 1)};
}

std::string IsoDate(CalDate date) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d", date.year, date.month, date.day);
    return text.data();
}

std::string HoursText(HoursMinutes hours) {
    return std::to_string(hours.hours) + Regional().timeSeparator + TwoDigits(hours.minutes);
}

std::optional<CalDate> ParseIsoDate(std::string_view text) {
    constexpr std::size_t kLength = 10;
    if (text.size() != kLength || text[4] != '-' || text[7] != '-') return std::nullopt;
    int parts[3] = {};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        const char* first = text.data() + starts[i];
        const auto [end, ec] = std::from_chars(first, first + lengths[i], parts[i]);
        // Each part must be digits to its full length, so "2024-0x-14" is turned down.
        if (ec != std::errc{} || end != first + lengths[i]) return std::nullopt;
    }
    worklog::LogStamp stamp;
    stamp.date = CalDate{static_cast<std::int16_t>(parts[0]), static_cast<std::int8_t>(parts[2]),
                         static_cast<std::int8_t>(parts[1])};
    // An empty stamp would pass without its date being looked at, so a log-on is claimed to have
    // 2023-02-29 refused.
    stamp.kind = worklog::kLogOn;
    if (!IsSoundStamp(stamp)) return std::nullopt;
    return stamp.date;
}

void KeepDays(LogData& data, const ReportOptions& options) {
    // Only the stretches are thinned: a log left with none stays in the list, and its `total`
    // still counts the whole file.
    for (Log& log : data.logs) {
        std::erase_if(log.stretches,
                      [&](const Stretch& s) { return !InRange(options, s.from.date); });
    }
}

std::string Report(const LogData& data, const ReportOptions& options, bool computer) {
    // The computer log has no clients or tasks to part by, so both groupings end in a single row.
    const GroupBy by = computer && (options.by == GroupBy::Client || options.by == GroupBy::Task)
                           ? GroupBy::Client
                           : options.by;
    const bool periods = by == GroupBy::Day || by == GroupBy::Week || by == GroupBy::Month;
    const bool tasks = by == GroupBy::Task;
    // Sorted by period, then by the order the logs were read, then by the task's stored bytes.
    std::map<RowKey, Row> rows;
    std::vector<HoursMinutes> totals(data.logs.size());
    std::string open;
    for (std::size_t n = 0; n < data.logs.size(); ++n) {
        const Log& log = data.logs[n];
        // Looking the key up creates a row of zero hours, which shows a client without stretches.
        if (!computer && !periods && !tasks) rows[RowKey{0, n, {}}];  // every client has a row
        for (const Stretch& s : log.stretches) {
            if (!InRange(options, s.from.date)) continue;
            // An open stretch has no length yet, so it goes into the text below the table and into
            // no sum.
            if (s.open) {
                open += IsoDate(s.from.date) + " " + TwoDigits(s.from.time.hour) + ":" +
                        TwoDigits(s.from.time.minute);
                if (!computer) open += "  " + ClientColumns(log) + "  " + Utf8(s.task);
                open += "\n";
                continue;
            }
            const int key = PeriodKey(by, s.from.date);
            // The task enters the key only when grouping by task; otherwise stretches of different
            // tasks share a row.
            Row& row = rows[RowKey{key, n, tasks ? s.task : std::string()}];
            if (row.period.empty()) row.period = PeriodLabel(by, key, s.from.date);
            Add(row.hours, s.elapsed);
            Add(totals[n], s.elapsed);
        }
        // Without a date filter the sum just made gives way to the listing's total, so the total
        // line matches the log's list.
        if (!Filtered(options)) totals[n] = log.total;  // the list's own total
    }

    std::string out;
    if (periods) out += Left("Period", kPeriodWidth) + "  ";
    if (!computer) out += Right("Job", kJobWidth) + "  " + Left("Client", kNameWidth) + "  ";
    if (tasks) out += Left("Task", kTaskWidth) + "  ";
    out += Right("Hours", kHoursWidth);
    if (!computer) out += Right("Bill", kBillWidth);
    out += "\n";
    for (const auto& [key, row] : rows) {
        const Log& log = data.logs[std::get<1>(key)];
        if (periods) out += Left(row.period, kPeriodWidth) + "  ";
        if (!computer) out += ClientColumns(log) + "  ";
        if (tasks) out += Left(Utf8(std::get<2>(key)), kTaskWidth) + "  ";
        out += Right(HoursText(row.hours), kHoursWidth);
        if (!computer) out += Right(Bill(row.hours, log), kBillWidth);
        out += "\n";
    }
    if (!open.empty()) out += "\nOpen (logged on now, not counted):\n" + open;

    out += "\n";
    if (computer) {
        HoursMinutes total;
        for (const HoursMinutes t : totals) Add(total, t);
        return out + worklog::ComputerTotalLine(total) + "\n";
    }
    HoursMinutes all;
    // Billed log by log and then summed, because each client has a rate of its own.
    double billed = 0;
    for (std::size_t n = 0; n < data.logs.size(); ++n) {
        const Log& log = data.logs[n];
        out += ClientColumns(log) + "  " + Utf8(worklog::WorkTotalLine(totals[n], log.rate)) + "\n";
        Add(all, totals[n]);
        billed += worklog::BilledAmount(totals[n], log.rate);
    }
    return out + "All clients - " + HoursText(all) + " hours is" + Utf8(AmountText(billed)) + "\n";
}

}  // namespace vlog
