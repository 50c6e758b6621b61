// The lines of the computer log and work log lists: one line a record in file order, the time of
// each closed stretch right-aligned after its log-off, the running total, and the total lines
// with the regional time separator (and, for a work log, the bill at the client's rate).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "worklog/log_record.h"

namespace worklog {

// A duration in whole hours and minutes [0, 59]; seconds are dropped.
struct HoursMinutes {
    std::int32_t hours = 0;
    std::int16_t minutes = 0;

    friend bool operator==(const HoursMinutes&, const HoursMinutes&) = default;
};

// The task column of a work log line: exactly this many characters.
constexpr std::size_t kCommentColumn = 15;

// "    2:30": the hours right-aligned in five places, ":" and two-digit minutes.
std::string ElapsedText(HoursMinutes elapsed);

// Builds the list's lines record by record. The first log-on opens a stretch; later log-ons while
// it is open change nothing; a log-off closes it and carries the time since the log-on, counted on
// the calendar (across midnight, month and year ends). A log-off stamped earlier than its log-on
// (the clock was set back) closes the stretch with 0:00.
class LogListing {
  public:
    enum class Kind { Computer, Work };
    explicit LogListing(Kind listed) : kind(listed) {}

    // One record's line before it is written out: its stamp, its task, and for a log-off that
    // closes a stretch, the stretch's time.
    struct Line {
        LogStamp stamp;
        TaskText task;
        std::optional<HoursMinutes> elapsed;
    };
    // Counts the record in; nothing for an empty record (kind 0).
    std::optional<Line> Step(const LogStamp& stamp, std::string_view task = {});
    // The text of a line.
    std::string Text(const Line& line) const;
    // Step and Text at once.
    std::optional<std::string> Add(const LogStamp& stamp, std::string_view task = {});
    HoursMinutes Total() const { return total; }

    // The log-on of the stretch open now, with its task; nullopt when none is open.
    struct Opening {
        LogStamp stamp;
        TaskText task;
    };
    const std::optional<Opening>& Open() const { return open; }

  private:
    static constexpr std::size_t kMinutesPerDay = std::size_t{24} * 60;

    Kind kind;
    std::optional<Opening> open;
    HoursMinutes total;
    // The texts of the last date and of each time of day written, built once per listing.
    mutable std::optional<CalDate> lastDate;
    mutable std::string lastDateText;
    mutable std::vector<std::string> timeTexts;
};

// The blank line between the records and the total.
inline constexpr std::string_view kBlankLine = "  ";

// "Total Computer Time - 2:00" with the regional time separator.
std::string ComputerTotalLine(HoursMinutes total);
// The bill of a work log: the rate read from its text, in single precision and in this order:
// total minutes = hours x 60 + minutes, rate per minute = rate / 60, amount = their product.
float BilledAmount(HoursMinutes total, std::string_view rateText);
// "Total - 2:30 hours at $20.00 is $50.00" with the regional separator and currency symbol.
std::string WorkTotalLine(HoursMinutes total, std::string_view rateText);

}  // namespace worklog
