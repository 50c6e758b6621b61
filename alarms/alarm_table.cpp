/*
 * Keeps the alarm slots and carries their changes over to the alarm file. New and edited alarms
 * arrive through the current alarm and are put in their slot before the file is written. A
 * deletion frees the file record first, while the slot still names it.
 */
#include "alarms/alarm_table.h"

#include <algorithm>

#include "alarms/alarm_file.h"

namespace alarms {
namespace {

FileOutcome Written(bool ok) {
    return ok ? FileOutcome::kSaved : FileOutcome::kWriteFailed;
}

// Puts a Disk alarm in a free record of the file. An alarm that finds no record is
// kept in memory only: it never names a record that may belong to another alarm.
FileOutcome AddSlotToFile(AlarmRecord& alarm) {
    const int n = AddToAlarmFile(alarm);
    if (IsFileRecord(n)) {
        alarm.fileRecord = n;
        return FileOutcome::kSaved;
    }
    alarm.onDisk = 0;
    alarm.fileRecord = kNoFileRecord;
    return FileOutcome::kNotSaved;
}

// Frees the file record of a Disk alarm; one without a record has nothing to free.
FileOutcome FreeFileRecord(std::int32_t n) {
    if (!IsFileRecord(n)) return FileOutcome::kNothingToDo;
    return Written(WriteAlarmRecord(static_cast<int>(n), BlankAlarm()));
}

}  // namespace

AlarmState& Alarms() {
    static AlarmState state;
    return state;
}

void ResetAlarmState() {
    Alarms() = AlarmState{};
}

AlarmRecord& Slot(int slot) {
    // The checked access throws for a number outside the table.
    return Alarms().table.at(static_cast<std::size_t>(slot));
}

void ClearTable() {
    Alarms().table.fill(BlankAlarm());
}

int TakeFreeSlot() {
    auto& table = Alarms().table;
    auto* const free =
        std::ranges::find_if(table, [](const AlarmRecord& a) { return a.inUse == 0; });
    if (free == table.end()) return kNoSlot;
    *free = Alarms().current;
    // An alarm from the editor starts out blank with in use 0, so it becomes a used one only here.
    free->inUse = 1;
    free->fired = 0;
    return static_cast<int>(free - table.begin());
}

int CountInUse() {
    return static_cast<int>(
        std::ranges::count_if(Alarms().table, [](const AlarmRecord& a) { return a.inUse != 0; }));
}

int StoreNewAlarm(FileOutcome& outcome) {
    outcome = FileOutcome::kNothingToDo;
    const int slot = TakeFreeSlot();
    if (slot == kNoSlot) return kNoSlot;
    AlarmRecord& alarm = Slot(slot);
    // A number left in the current alarm is dropped; only AddSlotToFile gives a new alarm its
    // record.
    alarm.fileRecord = kNoFileRecord;
    if (alarm.onDisk) outcome = AddSlotToFile(alarm);
    return slot;
}

FileOutcome StoreEditedAlarm(int slot, bool wasDisk) {
    AlarmRecord& alarm = Slot(slot);
    // The editor leaves the current alarm with file record -1, so the slot's own number is saved
    // before the copy and put back after it.
    const std::int32_t oldRecord = alarm.fileRecord;
    alarm = Alarms().current;
    alarm.inUse = 1;
    alarm.fired = 0;
    alarm.fileRecord = oldRecord;
    const bool isDisk = alarm.onDisk != 0;
    // A Disk alarm that stays one is rewritten in its own record and takes no second one.
    if (wasDisk && isDisk && IsFileRecord(oldRecord)) {
        return Written(WriteAlarmRecord(static_cast<int>(oldRecord), alarm));
    }
    if (wasDisk && !isDisk) {
        alarm.fileRecord = kNoFileRecord;
        return FreeFileRecord(oldRecord);
    }
    // This covers an alarm moved from memory to disk and a Disk alarm that had no valid record.
    if (isDisk) return AddSlotToFile(alarm);
    return FileOutcome::kNothingToDo;
}

FileOutcome DeleteAlarm(int slot) {
    AlarmRecord& alarm = Slot(slot);
    // The record number must be used before the slot is blanked below.
    const FileOutcome outcome =
        alarm.onDisk ? FreeFileRecord(alarm.fileRecord) : FileOutcome::kNothingToDo;
    alarm = BlankAlarm();
    Alarms().current = BlankAlarm();
    return outcome;
}

}  // namespace alarms
