// The alarm table: 20 slots in memory, filled first-free-first, and the current alarm through
// which alarms pass between the table, the file and the editor.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "alarms/alarm_record.h"
#include "alarms/snooze.h"
#include "platform/win.h"

namespace alarms {

constexpr int kAlarmSlots = 20;
constexpr int kNoSlot = -1;

static_assert(kFirstSnoozeTag >= kAlarmSlots, "a snoozed alarm's tag is never a slot's");

struct AlarmState {
    std::array<AlarmRecord, kAlarmSlots> table{};
    AlarmRecord current{};
    HWND openList = nullptr;  // the alarm list dialog while it is open
    // Snoozed alarms, in the order they were snoozed, and the tag the next one takes.
    std::vector<SnoozedAlarm> snoozed;
    UINT nextSnoozeTag = kFirstSnoozeTag;
    // The firings whose desktop notification may still be answered, by tag.
    std::vector<Firing> notified;
    // The alarm dialog while it is open, and the tag of the firing it shows.
    HWND openAlarm = nullptr;
    UINT openAlarmTag = 0;
};

AlarmState& Alarms();
// Back to the start: a blank table and a blank current alarm, no snoozed alarm, no dialog.
void ResetAlarmState();

constexpr bool IsSlot(int slot) {
    return slot >= 0 && slot < kAlarmSlots;
}
AlarmRecord& Slot(int slot);  // `slot` must be a slot number

// Every slot blank.
void ClearTable();
// Copies the current alarm into the first free slot as used and not fired; its number, or
// kNoSlot on a full table.
int TakeFreeSlot();
int CountInUse();

// What a change of the table did to "vog.ala", for the user to be told.
enum class FileOutcome {
    kNothingToDo,
    kSaved,
    kNotSaved,     // a Disk alarm that could not be put in the file: now kept in memory only
    kWriteFailed,  // the file's record could not be rewritten
};

// A new alarm confirmed in the editor (the current alarm): a free slot, and a Disk alarm added
// to the file. Its slot number, or kNoSlot on a full table.
int StoreNewAlarm(FileOutcome& outcome);
// The current alarm, confirmed in the editor, replaces slot `slot` (used, not fired, its old
// file record); `wasDisk` is the slot's state before the edit.
FileOutcome StoreEditedAlarm(int slot, bool wasDisk);
// Slot `slot` freed, its file record freed too when it was a Disk alarm; the current alarm
// becomes blank.
FileOutcome DeleteAlarm(int slot);

}  // namespace alarms
