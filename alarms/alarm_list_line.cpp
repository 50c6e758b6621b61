/*
 * Builds the alarm list's lines and heading by laying texts over a string of blanks at shared
 * column positions.
 */
#include "alarms/alarm_list_line.h"

#include <algorithm>
#include <string_view>

#include "alarms/alarm_time.h"

namespace alarms {
namespace {

// Writes `text` at `at`, never past the end of the line.
void PutAt(std::string& line, std::size_t at, std::string_view text) {
    // This test also keeps the subtraction below from wrapping round, as sizes are unsigned.
    if (at >= line.size()) return;
    const std::size_t length = std::min(text.size(), line.size() - at);
    line.replace(at, length, text.substr(0, length));
}

}  // namespace

std::string AlarmListLine(const AlarmRecord& alarm, bool clock24, char separator) {
    std::string line(kListLineLength, ' ');
    // The time is cut to 10 characters, which leaves at least one blank before the notice at
    // column 11.
    PutAt(line, column::kTime,
          AlarmTimeText(alarm.time, clock24, separator).substr(0, column::kNotice - 1));
    PutAt(line, column::kNotice, alarm.Notice());
    PutAt(line, column::kLocation, alarm.onDisk ? "Disk" : "Mem");
    PutAt(line, column::kStatus, alarm.fired ? "Inactive" : "Active");
    return line;
}

std::string AlarmListHeading() {
    std::string line(kListLineLength, ' ');
    PutAt(line, column::kTimeHeading, "Time");
    PutAt(line, column::kNotice, "Notice");
    PutAt(line, column::kLocation, "Loc");
    PutAt(line, column::kStatus, "Status");
    return line;
}

}  // namespace alarms
