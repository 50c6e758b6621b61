// Work logs of the old layout (10-byte records without a task) rewritten in the current one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace worklog {

// Whether `bytes` read as whole 10-byte log records, each empty (all zero) or a log-on or log-off
// with a real date and time. A log in the 26-byte layout never does once it holds two records:
// its task and stamp bytes fall where the old kind and date would be.
bool ReadsAsOldLog(std::span<const std::uint8_t> bytes);
// Each whole old record as a 26-byte record with the same stamp and kind and an empty task.
std::vector<std::uint8_t> ConvertOldLog(std::span<const std::uint8_t> old);
// The log at `path` converted in place through one whole-file replacement. A missing log, or one
// already in the current layout, is left alone. False when it could not be read or replaced.
bool ConvertWorkLog(const std::string& path);

}  // namespace worklog
