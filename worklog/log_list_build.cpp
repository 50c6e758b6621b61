/*
 * Turns the bytes of a log into finished list lines in two passes that share one LogListing. The
 * first decodes each record and steps it through the listing, which pairs log-ons with log-offs
 * and adds up the total. The second writes text for the steps that fit, so trimming cannot change
 * the total. Both log types run through the same template and differ in record size, decoding and
 * closing line.
 */
#include "worklog/log_list_build.h"

#include <algorithm>
#include <optional>

#include "calendar/date_text.h"
#include "calendar/date_types.h"

namespace worklog {
namespace {

constexpr std::size_t kDateWidth = 8;
constexpr std::size_t kActionWidth = 7;
constexpr std::size_t kElapsedWidth = 8;

// Every record is counted into the total; only the lines the list has room for are written out.
template <std::size_t Size, typename Step, typename TotalLine>
LogLines Build(std::span<const std::uint8_t> bytes, std::size_t room, LogListing::Kind kind,
               Step&& step, TotalLine&& totalLine) {
    LogListing listing(kind);
    const std::size_t count = bytes.size() / Size;
    std::vector<LogListing::Line> steps;
    steps.reserve(count);
    for (std::size_t n = 0; n < count; ++n) {
        std::optional<LogListing::Line> line =
            step(listing, std::span<const std::uint8_t, Size>(bytes.data() + n * Size, Size));
        // Empty records yield no step, so `steps` can end up shorter than `count`.
        if (line) steps.push_back(*line);
    }
    LogLines out;
    out.total = listing.Total();
    constexpr std::size_t kClosingLines = 3;  // the note, the blank line and the total
    std::size_t first = 0;
    // With room 10 and 12 steps, 12 + 2 > 10, so first = 12 - 7 = 5: the note, 7 records, the
    // blank line and the total make 10. Eight steps fit untrimmed. A room of 3 or less is not
    // trimmed, which also keeps the subtraction from wrapping.
    if (steps.size() + 2 > room && room > kClosingLines) {
        first = steps.size() - (room - kClosingLines);
        out.lines.push_back("(" + std::to_string(first) + " earlier lines are not shown)");
    }
    out.lines.reserve(out.lines.size() + steps.size() - first + 2);
    for (std::size_t n = first; n < steps.size(); ++n) out.lines.push_back(listing.Text(steps[n]));
    out.lines.emplace_back(kBlankLine);
    out.lines.push_back(totalLine(out.total));
    return out;
}

std::string Padded(std::string_view title, std::size_t width) {
    std::string text(title);
    // Taking the larger size means a title longer than its column is kept whole.
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

}  // namespace

LogLines ComputerLogLines(std::span<const std::uint8_t> bytes, std::size_t room) {
    return Build<kComputerLogRecordSize>(
        bytes, room, LogListing::Kind::Computer,
        [](LogListing& listing, std::span<const std::uint8_t, kComputerLogRecordSize> record) {
            return listing.Step(DecodeComputerLog(record));
        },
        ComputerTotalLine);
}

LogLines WorkLogLines(std::span<const std::uint8_t> bytes, std::string_view rateText,
                      std::size_t room) {
    return Build<kWorkLogRecordSize>(
        bytes, room, LogListing::Kind::Work,
        [](LogListing& listing, std::span<const std::uint8_t, kWorkLogRecordSize> record) {
            const WorkLogRecord r = DecodeWorkLog(record);
            return listing.Step(r.stamp, r.task.View());
        },
        [rateText](HoursMinutes total) { return WorkTotalLine(total, rateText); });
}

std::string ListHeader(LogListing::Kind kind) {
    // Measured from a real time text, so the header follows the length TimeText gives.
    const std::size_t timeWidth = TimeText(ClockTime{}).size();
    std::string header = Padded("Date", kDateWidth + 2) + Padded("Time", timeWidth + 4) +
                         Padded("Action", kActionWidth + 2);
    if (kind == LogListing::Kind::Work) header += Padded("Comment", kCommentColumn + 2);
    // "Total" has 5 letters, so 3 blanks end it flush with the 8 characters of "    2:30".
    return header + std::string(kElapsedWidth - 5, ' ') + "Total";
}

}  // namespace worklog
