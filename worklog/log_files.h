// Reading a log or the client file whole, telling a missing file from one that cannot be read,
// and the name of a job's work log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace worklog {

enum class ReadResult { Read, Missing, Failed };
struct FileContent {
    ReadResult result = ReadResult::Missing;
    std::vector<std::uint8_t> bytes;
};
// The whole file in one read.
FileContent ReadWholeFile(const std::string& path);

// The work log of a job: "C", the job number in decimal, ".clm", in the data directory.
std::string WorkLogPath(std::int32_t jobNumber);

}  // namespace worklog
