// A whole log read into the lines of its list: the record lines in file order, the blank line and
// the total line. A list box holds at most kListRoom lines; when a log has more, its earliest
// record lines give way to one line that says how many are not shown, so the latest lines and the
// total (which always counts every record) are shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "worklog/log_listing.h"

namespace worklog {

inline constexpr std::size_t kListRoom = 32767;

struct LogLines {
    std::vector<std::string> lines;
    HoursMinutes total;
};

// The computer log's bytes (10-byte records; a trailing partial record is ignored).
LogLines ComputerLogLines(std::span<const std::uint8_t> bytes, std::size_t room = kListRoom);
// A work log's bytes (26-byte records), billed at `rateText`.
LogLines WorkLogLines(std::span<const std::uint8_t> bytes, std::string_view rateText,
                      std::size_t room = kListRoom);

// The column header over the lines, each title at the start of its column and "Total" over the
// right end of the time.
std::string ListHeader(LogListing::Kind kind);

}  // namespace worklog
