// The work logs of the live clients and the computer log read whole into stretches, each from
// the log-on that opened it to the log-off that closed it, counted as the log lists count them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "worklog/log_listing.h"
#include "worklog/log_record.h"

namespace vlog {

struct Stretch {
    std::size_t record = 0;  // the log-on's record number in its file
    worklog::LogStamp from;
    worklog::LogStamp to;           // the closing log-off; only when not open
    std::string task;               // Windows-1252, as stored
    worklog::HoursMinutes elapsed;  // 0:00 while open
    bool open = false;              // logged on now: listed, never counted
};

// One log: a client's work log (job > 0) or the computer log (job 0).
struct Log {
    std::int32_t job = 0;
    std::string name;                // the client's name, Windows-1252
    std::string rate;                // the client's rate text as typed
    std::string file;                // the file's name without its directory
    std::vector<Stretch> stretches;  // in file order; an open one last
    worklog::HoursMinutes total;     // as the log's list totals it
};

struct LogData {
    std::vector<Log> logs;
    std::vector<std::string> warnings;  // unmatched log-offs, for standard error
    std::string error;                  // a log that cannot be read or is damaged; empty when fine
};

// The live clients chosen by `client` (a job number or a name; every client when empty), with
// their work logs. A missing client file or work log holds nothing.
LogData ReadWorkLogs(const std::string& client);
// The computer log "vog.cot".
LogData ReadComputerLog();

// The stretches of one log's bytes of `recordSize`-byte records; false with `error` set when a
// record is damaged (a kind, date or time the program never writes).
bool ReadStretches(Log& log, const std::vector<std::uint8_t>& bytes, std::size_t recordSize,
                   LogData& data);

// Whether a record's stamp is one the program can have written.
bool IsSoundStamp(const worklog::LogStamp& stamp);

}  // namespace vlog
