/*
 * Converts alarms between memory and their 43 stored bytes, and handles the notice text. Fields
 * are placed one by one at fixed offsets, so padding in the struct never reaches the file.
 */
#include "alarms/alarm_record.h"

#include <algorithm>
#include <cstring>

#include "records/little_endian.h"

std::string_view AlarmRecord::Notice() const {
    const auto* const end = std::find(notice.begin(), notice.end(), '\0');
    return {notice.data(), static_cast<std::size_t>(end - notice.begin())};
}

void AlarmRecord::SetNotice(std::string_view text) {
    // Clearing first removes the rest of a longer old notice; copying at most 30 of the 31
    // characters keeps the closing zero.
    notice.fill('\0');
    std::copy_n(text.begin(), std::min(text.size(), alarms::kAlarmNoticeLength), notice.begin());
}

namespace alarms {

using records::GetLE16;
using records::GetLE32;
using records::PutLE16;
using records::PutLE32;

AlarmBytes EncodeAlarm(const AlarmRecord& record) {
    // The zeroed array supplies the zero byte after the notice, since only its characters are
    // copied.
    AlarmBytes out{};
    PutLE16(out, offset::kInUse, record.inUse);
    PutLE16(out, offset::kFired, record.fired);
    const std::string_view notice = record.Notice();
    std::memcpy(out.data() + offset::kNotice, notice.data(), notice.size());
    PutLE16(out, offset::kTime, record.time);
    PutLE16(out, offset::kOnDisk, record.onDisk);
    PutLE32(out, offset::kFileRecord, record.fileRecord);
    return out;
}

AlarmRecord DecodeAlarm(std::span<const std::uint8_t, kAlarmRecordSize> bytes) {
    AlarmRecord record;
    record.inUse = GetLE16<std::int16_t>(bytes, offset::kInUse);
    record.fired = GetLE16<std::int16_t>(bytes, offset::kFired);
    const auto field = bytes.subspan<offset::kNotice, kAlarmNoticeWidth>();
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    // A field without a zero gives a length of 31, cut to 30 here so that the last byte of the new
    // record stays zero.
    const auto length =
        std::min<std::size_t>(static_cast<std::size_t>(end - field.begin()), kAlarmNoticeLength);
    std::memcpy(record.notice.data(), field.data(), length);
    record.time = GetLE16<std::int16_t>(bytes, offset::kTime);
    record.onDisk = GetLE16<std::int16_t>(bytes, offset::kOnDisk);
    record.fileRecord = GetLE32<std::int32_t>(bytes, offset::kFileRecord);
    return record;
}

}  // namespace alarms
