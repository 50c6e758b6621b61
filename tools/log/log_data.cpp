/*
 * Reads client records and log files into stretches, each a log-on paired with its log-off.
 * ReadWorkLogs checks the client file's layout, scans the live clients and reads each chosen one's
 * log; ReadComputerLog reads a single log. Both go through ReadLog to ReadStretches, where a
 * LogListing does the pairing and the totals. A broken or unreadable log stops the reading with
 * `data.error` set, while lesser flaws only add a warning.
 */
#include "tools/log/log_data.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <span>

#include "calendar/month_days.h"
#include "platform/ical/ical.h"
#include "platform/win.h"
#include "records/data_paths.h"
#include "worklog/client_file.h"
#include "worklog/client_record.h"
#include "worklog/log_files.h"

namespace vlog {
namespace {

using worklog::kLogEmpty;
using worklog::kLogOff;
using worklog::kLogOn;

constexpr int kLastHour = 23;
constexpr int kLastMinute = 59;

std::string FileName(const std::string& path) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is returned.
    return path.substr(path.rfind('/') + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    // The characters are taken as unsigned because tolower is undefined for negative values other
    // than EOF.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// A job number when `text` is all digits; 0 otherwise.
std::int32_t JobNumberOf(std::string_view text) {
    std::int32_t job = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), job);
    // The whole text must be used up, so "12a" gives 0, as does a number too large for 32 bits.
    return ec == std::errc{} && end == text.data() + text.size() ? job : 0;
}

// One log read whole; a missing file is an empty log.
bool ReadLog(Log& log, const std::string& path, std::size_t recordSize, LogData& data) {
    // Set before reading, since every message about this log begins with the file's name.
    log.file = FileName(path);
    const worklog::FileContent content = worklog::ReadWholeFile(path);
    if (content.result == worklog::ReadResult::Failed) {
        data.error = log.file + " cannot be read";
        return false;
    }
    return ReadStretches(log, content.bytes, recordSize, data);
}

}  // namespace

bool IsSoundStamp(const worklog::LogStamp& stamp) {
    // An empty record passes whatever its date holds; callers that want the date checked must set
    // another kind.
    if (stamp.kind == kLogEmpty) return true;
    if (stamp.kind != kLogOn && stamp.kind != kLogOff) return false;
    const CalDate d = stamp.date;
    // The month is checked before it is used to look up a month's length.
    if (d.year <= 0 || !calendar::IsMonth(d.month) || d.day < 1) return false;
    const bool leapDay = d.month == calendar::kFebruary && IsGregorianLeapYear(d.year);
    if (d.day > MonthLengthCommon(d.month) + (leapDay ? 1 : 0)) return false;
    return stamp.time.hour <= kLastHour && stamp.time.minute <= kLastMinute;
}

bool ReadStretches(Log& log, const std::vector<std::uint8_t>& bytes, std::size_t recordSize,
                   LogData& data) {
    const std::size_t count = bytes.size() / recordSize;
    // A broken write can leave part of a record at the end, which the next record written
    // replaces; the lists ignore it, and so does the report.
    if (bytes.size() % recordSize != 0) {
        data.warnings.push_back(log.file + ": record " + std::to_string(count + 1) +
                                " is not whole (a write that broke off); left out");
    }
    // The record size alone tells the two kinds of log apart. It must be one of the two known
    // sizes, since anything but a work log's is decoded as a computer log's.
    const bool work = recordSize == worklog::kWorkLogRecordSize;
    worklog::LogListing listing(work ? worklog::LogListing::Kind::Work
                                     : worklog::LogListing::Kind::Computer);
    // Counts from 0, unlike the record numbers in messages, and means something only while the
    // listing has an opening.
    std::size_t openedAt = 0;
    // Two records make a stretch, with room for one still open.
    log.stretches.reserve(count / 2 + 1);
    for (std::size_t n = 0; n < count; ++n) {
        const std::uint8_t* at = bytes.data() + n * recordSize;
        worklog::WorkLogRecord record;
        if (work) {
            record = worklog::DecodeWorkLog(
                std::span<const std::uint8_t, worklog::kWorkLogRecordSize>(at, recordSize));
        } else {
            record.stamp = worklog::DecodeComputerLog(
                std::span<const std::uint8_t, worklog::kComputerLogRecordSize>(at, recordSize));
        }
        if (!IsSoundStamp(record.stamp)) {
            data.error = log.file + ": record " + std::to_string(n + 1) +
                         " is damaged (no date, time or kind the program writes)";
            return false;
        }
        // Copied before Step, because a log-off closes the opening whose stamp and task the
        // stretch needs.
        const std::optional<worklog::LogListing::Opening> before = listing.Open();
        const std::optional<worklog::LogListing::Line> line =
            listing.Step(record.stamp, record.task.View());
        // Moves only when an opening appears where none was, so a record read while one stands
        // does not shift it.
        if (!before && listing.Open()) openedAt = n;
        if (!line || record.stamp.kind != kLogOff) continue;
        if (!line->elapsed) {
            data.warnings.push_back(log.file + ": record " + std::to_string(n + 1) +
                                    " is a log-off without a log-on; left out");
            continue;
        }
        log.stretches.push_back(Stretch{openedAt, before->stamp, record.stamp,
                                        std::string(before->task.View()), *line->elapsed, false});
    }
    // An opening left after the last record becomes the final stretch, with an empty end and no
    // elapsed time.
    if (const auto& open = listing.Open()) {
        log.stretches.push_back(
            Stretch{openedAt, open->stamp, {}, std::string(open->task.View()), {}, true});
    }
    // Taken from the listing instead of summed here, so that it agrees with the log's list.
    log.total = listing.Total();
    return true;
}

LogData ReadWorkLogs(const std::string& client) {
    LogData data;
    const std::string& clients = DataFilePaths().clientFile;
    if (!FileExists(clients.c_str())) return data;
    // The header's name holds the layout's version; the old layout's records are shorter.
    const worklog::FileContent content = worklog::ReadWholeFile(clients);
    // The size check also guards the decoding below, which reads a fixed number of bytes.
    if (content.result != worklog::ReadResult::Read ||
        content.bytes.size() < worklog::kOldClientRecordSize) {
        data.error = FileName(clients) + " cannot be read";
        return data;
    }
    const worklog::ClientRecord header =
        worklog::DecodeOldClient(std::span<const std::uint8_t, worklog::kOldClientRecordSize>(
            content.bytes.data(), worklog::kOldClientRecordSize));
    // Stays 0 when the name does not begin with a number, and the file is then turned down as an
    // older layout.
    int version = 0;
    const std::string_view v = header.name.View();
    std::from_chars(v.data(), v.data() + v.size(), version);
    if (version <= worklog::kLastOldClientVersion) {
        data.error = FileName(clients) + " is of an older layout; start vog once to convert it";
        return data;
    }
    // A name gives 0 here, and the match then rests on the name comparison.
    const std::int32_t job = JobNumberOf(client);
    const bool scanned =
        worklog::ScanLiveClients([&](std::int32_t, const worklog::ClientRecord& c) {
            // The program names a work log by the job number the record holds.
            const std::int32_t n = c.jobNumber;
            // The stored name is Windows-1252 and is converted before it is compared with
            // `client`. Several clients of the same name are all taken.
            const std::string name(c.name.View());
            if (!client.empty() && job != n &&
                !SameName(platform::ical::FromWindows1252(name), client)) {
                return true;
            }
            Log log;
            log.job = n;
            log.name = name;
            log.rate = std::string(c.rate.View());
            if (!ReadLog(log, worklog::WorkLogPath(n), worklog::kWorkLogRecordSize, data))
                return false;
            data.logs.push_back(std::move(log));
            return true;
        });
    // Tested first, so that a log's own message is not replaced by the general one about the
    // client file.
    if (!data.error.empty()) return data;
    if (!scanned) data.error = FileName(clients) + " cannot be read";
    if (!client.empty() && data.logs.empty() && data.error.empty())
        data.error = "no live client is numbered or named \"" + client + "\"";
    return data;
}

LogData ReadComputerLog() {
    LogData data;
    Log log;
    if (ReadLog(log, DataFilePaths().computerLogFile, worklog::kComputerLogRecordSize, data))
        data.logs.push_back(std::move(log));
    return data;
}

}  // namespace vlog
