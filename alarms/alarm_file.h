// "vog.ala": exactly 20 alarm records, record n at byte 43 * n. A Disk alarm occupies one record
// (in use 1, on disk 1, file record = its own number); a free record has in use 0. Each operation
// opens the file, works and closes it again.
#pragma once

#include <cstdint>

#include "alarms/alarm_record.h"

namespace alarms {

constexpr int kAlarmFileRecords = 20;
constexpr std::int64_t kAlarmFileSize = kAlarmFileRecords * std::int64_t{kAlarmRecordSize};

constexpr bool IsFileRecord(std::int64_t n) {
    return n >= 0 && n < kAlarmFileRecords;
}

// Loads every Disk alarm of the file into the free slots of the table (used, not fired, on disk,
// file record = its number); the current alarm ends as the last one read. A missing file is
// created holding 20 blank records. False when a record could not be read whole (the records
// that could are loaded all the same), or the file exists but cannot be read.
bool LoadAlarmFile();
// Writes `alarm` at record `n`, a used one with on disk 1 and file record n; true when all 43 bytes
// were written. A number outside the file's 20 records writes nothing.
bool WriteAlarmRecord(int n, const AlarmRecord& alarm);
// Puts `alarm` into the first free record (in use 1, on disk 1, file record = that number), or
// after the last whole record of a file cut short; the number written, or -1 when the file
// cannot be read, holds no free record among its 20, or the write failed.
int AddToAlarmFile(const AlarmRecord& alarm);

}  // namespace alarms
