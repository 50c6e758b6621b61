/*
 * Detects work logs in the 10-byte layout and rewrites them as 26-byte records. ConvertWorkLog
 * reads the whole file, judges its layout from size and contents, and sends old bytes through
 * ConvertOldLog into one file replacement. No layout mark is looked for, so the judgement rests on
 * ReadsAsOldLog finding every record plausible.
 */
#include "worklog/work_log_conversion.h"

#include <algorithm>

#include "records/replace_file.h"
#include "worklog/log_files.h"
#include "worklog/log_record.h"

namespace worklog {
namespace {

constexpr int kMaxMinute = 59;
constexpr int kMaxHour = 23;
constexpr int kMaxDay = 31;
constexpr int kMaxMonth = 12;

// An empty kind counts only when the whole record is zero, so stray bytes behind a zero kind
// reject it. Fields are checked one by one, without regard to month length: 31 February passes.
bool PlausibleOldRecord(std::span<const std::uint8_t, kOldWorkLogRecordSize> bytes) {
    const LogStamp s = DecodeComputerLog(bytes);
    if (s.kind == kLogEmpty) {
        return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
    }
    return (s.kind == kLogOn || s.kind == kLogOff) && s.time.minute <= kMaxMinute &&
           s.time.hour <= kMaxHour && s.date.day >= 1 && s.date.day <= kMaxDay &&
           s.date.month >= 1 && s.date.month <= kMaxMonth;
}

}  // namespace

bool ReadsAsOldLog(std::span<const std::uint8_t> bytes) {
    // Empty input has no remainder and skips the loop, so it reads as old.
    if (bytes.size() % kOldWorkLogRecordSize != 0) return false;
    for (std::size_t at = 0; at < bytes.size(); at += kOldWorkLogRecordSize) {
        if (!PlausibleOldRecord(std::span<const std::uint8_t, kOldWorkLogRecordSize>(
                bytes.data() + at, kOldWorkLogRecordSize))) {
            return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> ConvertOldLog(std::span<const std::uint8_t> old) {
    const std::size_t count = old.size() / kOldWorkLogRecordSize;
    std::vector<std::uint8_t> out(count * kWorkLogRecordSize);
    for (std::size_t n = 0; n < count; ++n) {
        WorkLogRecord record;
        record.stamp = DecodeComputerLog(std::span<const std::uint8_t, kOldWorkLogRecordSize>(
            old.data() + n * kOldWorkLogRecordSize, kOldWorkLogRecordSize));
        EncodeWorkLog(record, std::span<std::uint8_t, kWorkLogRecordSize>(
                                  out.data() + n * kWorkLogRecordSize, kWorkLogRecordSize));
    }
    return out;
}

bool ConvertWorkLog(const std::string& path) {
    const FileContent log = ReadWholeFile(path);
    if (log.result == ReadResult::Missing) return true;
    if (log.result == ReadResult::Failed) return false;
    // Size alone cannot settle it: 130 bytes are 5 current or 13 old records, so the contents
    // decide. A 52-byte log is left alone, since 52 % 10 is 2; a 40-byte one leaves 14 over 26 and
    // becomes 4 records, 104 bytes.
    const bool converted = log.bytes.size() % kWorkLogRecordSize == 0 && !ReadsAsOldLog(log.bytes);
    if (converted) return true;
    return records::ReplaceFileContent(path, ConvertOldLog(log.bytes));
}

}  // namespace worklog
