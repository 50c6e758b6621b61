#include "alarms/alarm_file.h"

#include <algorithm>
#include <vector>

#include "alarms/alarm_table.h"
#include "records/data_paths.h"
#include "records/little_endian.h"
#include "records/record_file.h"
#include "records/replace_file.h"

namespace alarms {
namespace {

struct AlarmCodec {
    using Record = AlarmRecord;
    static constexpr std::size_t kSize = kAlarmRecordSize;
    static void Encode(const AlarmRecord& record, std::span<std::uint8_t, kSize> out) {
        const AlarmBytes bytes = EncodeAlarm(record);
        std::ranges::copy(bytes, out.begin());
    }
    static AlarmRecord Decode(std::span<const std::uint8_t, kSize> in) { return DecodeAlarm(in); }
    static bool InUse(std::span<const std::uint8_t, kSize> in) {
        return records::GetLE16<std::int16_t>(in, alarm_offset::kInUse) != 0;
    }
};

records::SlotFile<AlarmCodec> AlarmFile() {
    return records::SlotFile<AlarmCodec>(DataFilePaths().alarmFile);
}

// A used record is stamped as the Disk alarm of record n; a free one is written as given.
AlarmRecord Stamped(AlarmRecord alarm, int n) {
    if (alarm.inUse != 0) {
        alarm.onDisk = 1;
        alarm.fileRecord = n;
    }
    return alarm;
}

bool CreateAlarmFile() {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(kAlarmFileSize));
    const AlarmBytes blank = EncodeAlarm(BlankAlarm());
    for (int n = 0; n < kAlarmFileRecords; ++n)
        bytes.insert(bytes.end(), blank.begin(), blank.end());
    return records::ReplaceFileContent(DataFilePaths().alarmFile, bytes);
}

}  // namespace

bool LoadAlarmFile() {
    int whole = 0;
    const bool read = AlarmFile().Scan([&](std::int32_t n, const AlarmRecord& record) {
        if (n >= kAlarmFileRecords) return false;
        ++whole;
        if (record.inUse == 0) return true;
        Alarms().current = record;
        const int slot = TakeFreeSlot();
        if (slot != kNoSlot) {
            Slot(slot).onDisk = 1;
            Slot(slot).fileRecord = n;
        }
        return true;
    });
    if (!read) {
        // Only a missing file is made anew; one that exists but cannot be read is kept as it is
        // and reported. A creation that fails is tried again at the next start; until then a
        // Disk alarm added finds no record and its user is told.
        if (FileExists(DataFilePaths().alarmFile.c_str())) return false;
        CreateAlarmFile();
        return true;
    }
    return whole == kAlarmFileRecords;
}

bool WriteAlarmRecord(int n, const AlarmRecord& alarm) {
    if (!IsFileRecord(n)) return false;
    return AlarmFile().Write(n, Stamped(alarm, n));
}

int AddToAlarmFile(const AlarmRecord& alarm) {
    const records::SlotFile<AlarmCodec> file = AlarmFile();
    const std::optional<std::int32_t> free = file.FirstFree();
    if (!free || !IsFileRecord(*free)) return -1;
    const int n = *free;
    AlarmRecord added = alarm;
    added.inUse = 1;
    added.fired = 0;
    return file.Write(n, Stamped(added, n)) ? n : -1;
}

}  // namespace alarms
