// The alarm list's lines: 57 characters, blank-filled, with the columns below, and the heading
// laid over the same columns.
#pragma once

#include <cstddef>
#include <string>

#include "alarms/alarm_record.h"

namespace alarms {

constexpr std::size_t kListLineLength = 57;
namespace column {
constexpr std::size_t kTime = 0;
constexpr std::size_t kNotice = 11;      // to 40
constexpr std::size_t kLocation = 42;    // to 45: "Disk" or "Mem"
constexpr std::size_t kStatus = 48;      // to 55: "Active" or "Inactive"
constexpr std::size_t kTimeHeading = 2;  // "Time" over the time texts
}  // namespace column
static_assert(column::kNotice + kAlarmNoticeLength <= column::kLocation);
static_assert(column::kStatus + 8 <= kListLineLength);

std::string AlarmListLine(const AlarmRecord& alarm, bool clock24, char separator);
// "Time", "Notice", "Loc" and "Status" over their columns.
std::string AlarmListHeading();

}  // namespace alarms
