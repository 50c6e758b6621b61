// The records of the computer log "vog.cot" (10 bytes) and of a client's work log (26 bytes: the
// same stamp and kind, then the task), with their explicit little-endian layouts. Work logs of the
// old layout hold the 10-byte record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "calendar/date_types.h"
#include "records/fixed_text.h"

namespace worklog {

constexpr std::size_t kComputerLogRecordSize = 10;
constexpr std::size_t kWorkLogRecordSize = 26;
constexpr std::size_t kOldWorkLogRecordSize = kComputerLogRecordSize;
constexpr std::size_t kTaskWidth = 16;  // 15 characters and a zero byte

// Offsets of the fields shared by both records, then the work log's task.
namespace log_offset {
constexpr std::size_t kMinute = 0;
constexpr std::size_t kHour = 1;
constexpr std::size_t kUnused = 2;  // hundredths and seconds are not kept; ignored on reading
constexpr std::size_t kYear = 4;
constexpr std::size_t kDay = 6;
constexpr std::size_t kMonth = 7;
constexpr std::size_t kKind = 8;
constexpr std::size_t kTask = 10;
}  // namespace log_offset
static_assert(log_offset::kKind + 2 == kComputerLogRecordSize);
static_assert(log_offset::kTask == kComputerLogRecordSize);
static_assert(log_offset::kTask + kTaskWidth == kWorkLogRecordSize);

// The log kind of a record.
enum LogKind : std::int16_t { kLogEmpty = 0, kLogOn = 1, kLogOff = 2 };

using TaskText = records::FixedText<kTaskWidth>;

// A log record's moment and kind: all of the computer log record.
struct LogStamp {
    CalDate date;
    ClockTime time;
    std::int16_t kind = kLogEmpty;

    friend bool operator==(const LogStamp&, const LogStamp&) = default;
};
using ComputerLogRecord = LogStamp;

struct WorkLogRecord {
    LogStamp stamp;
    TaskText task;  // in a log-on record the task; empty in a log-off record

    friend bool operator==(const WorkLogRecord&, const WorkLogRecord&) = default;
};

using ComputerLogBytes = std::array<std::uint8_t, kComputerLogRecordSize>;
using WorkLogBytes = std::array<std::uint8_t, kWorkLogRecordSize>;

// The unused bytes are written as zeros.
void EncodeComputerLog(const ComputerLogRecord& record,
                       std::span<std::uint8_t, kComputerLogRecordSize> out);
ComputerLogBytes EncodeComputerLog(const ComputerLogRecord& record);
ComputerLogRecord DecodeComputerLog(std::span<const std::uint8_t, kComputerLogRecordSize> bytes);

void EncodeWorkLog(const WorkLogRecord& record, std::span<std::uint8_t, kWorkLogRecordSize> out);
WorkLogBytes EncodeWorkLog(const WorkLogRecord& record);
WorkLogRecord DecodeWorkLog(std::span<const std::uint8_t, kWorkLogRecordSize> bytes);

}  // namespace worklog
