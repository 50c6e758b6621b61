// The 43-byte alarm record: the same layout in the alarm table and in "vog.ala".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "records/fixed_text.h"

namespace alarms {

constexpr std::size_t kAlarmRecordSize = 43;
constexpr std::size_t kAlarmNoticeWidth = 31;  // 30 characters and a zero byte
constexpr std::size_t kAlarmNoticeLength = kAlarmNoticeWidth - 1;
constexpr std::int16_t kNoTime = -1;
constexpr std::int32_t kNoFileRecord = -1;

// Offsets of the fields in the stored record.
namespace alarm_offset {
constexpr std::size_t kInUse = 0;
constexpr std::size_t kFired = 2;
constexpr std::size_t kNotice = 4;
constexpr std::size_t kTime = 35;
constexpr std::size_t kOnDisk = 37;
constexpr std::size_t kFileRecord = 39;
}  // namespace alarm_offset
static_assert(alarm_offset::kTime == alarm_offset::kNotice + kAlarmNoticeWidth);
static_assert(alarm_offset::kFileRecord + 4 == kAlarmRecordSize);

using AlarmBytes = std::array<std::uint8_t, kAlarmRecordSize>;

}  // namespace alarms

struct AlarmRecord {
    std::int16_t inUse = 0;  // 1 = used slot or record
    std::int16_t fired = 0;  // 1 = has fired since it was loaded or last stored
    records::FixedText<alarms::kAlarmNoticeWidth> notice;
    std::int16_t time = alarms::kNoTime;              // minute of the day, hours * 60 + minutes
    std::int16_t onDisk = 0;                          // 1 = kept in "vog.ala" as well
    std::int32_t fileRecord = alarms::kNoFileRecord;  // its record in "vog.ala"

    std::string_view Notice() const;
    // Copies at most 30 characters and ends the field with zeros.
    void SetNotice(std::string_view text);

    friend bool operator==(const AlarmRecord&, const AlarmRecord&) = default;
};

namespace alarms {

// In use 0, fired 0, empty notice, time -1, on disk 0, file record -1.
constexpr AlarmRecord BlankAlarm() {
    return AlarmRecord{};
}

AlarmBytes EncodeAlarm(const AlarmRecord& record);
// A notice without a zero byte in its field keeps the 30 characters the field can hold.
AlarmRecord DecodeAlarm(std::span<const std::uint8_t, kAlarmRecordSize> bytes);

}  // namespace alarms
