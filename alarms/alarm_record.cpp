/*
 * Turns an alarm record into its 43 stored bytes and back, field by field at the alarm_offset
 * positions, so the file layout does not depend on how the compiler pads the struct. Encoding and
 * decoding must stay mirror images.
 */
#include "alarms/alarm_record.h"

#include "records/little_endian.h"

std::string_view AlarmRecord::Notice() const {
    return notice.View();
}

void AlarmRecord::SetNotice(std::string_view text) {
    notice.Set(text);
}

namespace alarms {

using records::GetLE16;
using records::GetLE32;
using records::PutLE16;
using records::PutLE32;

// The fields fill the array without gaps: 2 + 2 + 31 + 2 + 2 + 4 = 43 bytes.
AlarmBytes EncodeAlarm(const AlarmRecord& record) {
    AlarmBytes out{};
    PutLE16(out, alarm_offset::kInUse, record.inUse);
    PutLE16(out, alarm_offset::kFired, record.fired);
    record.notice.Encode(out, alarm_offset::kNotice);
    PutLE16(out, alarm_offset::kTime, record.time);
    PutLE16(out, alarm_offset::kOnDisk, record.onDisk);
    PutLE32(out, alarm_offset::kFileRecord, record.fileRecord);
    return out;
}

// Numbers are taken as stored, without range checks; a stored time of -1 comes back as -1.
AlarmRecord DecodeAlarm(std::span<const std::uint8_t, kAlarmRecordSize> bytes) {
    AlarmRecord record;
    record.inUse = GetLE16<std::int16_t>(bytes, alarm_offset::kInUse);
    record.fired = GetLE16<std::int16_t>(bytes, alarm_offset::kFired);
    record.notice = decltype(record.notice)::Decode(bytes, alarm_offset::kNotice);
    record.time = GetLE16<std::int16_t>(bytes, alarm_offset::kTime);
    record.onDisk = GetLE16<std::int16_t>(bytes, alarm_offset::kOnDisk);
    record.fileRecord = GetLE32<std::int32_t>(bytes, alarm_offset::kFileRecord);
    return record;
}

}  // namespace alarms
