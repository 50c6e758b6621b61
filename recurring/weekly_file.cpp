#include "recurring/weekly_file.h"

#include <algorithm>
#include <span>

#include "calendar/today.h"
#include "records/data_paths.h"
#include "records/file_handle.h"
#include "records/record_file.h"
#include "records/replace_file.h"
#include "records/uid_map.h"
#include "recurring/weekly_rule.h"

namespace recurring {
namespace {

using records::FileHandle;

constexpr auto kRecordSize = static_cast<std::int64_t>(kWeeklyRecordSize);
constexpr std::int32_t kFirstSlot = 1;  // record 0 is reserved

WeeklyRecord& State() {
    static WeeklyRecord current;
    return current;
}

const std::string& Path() {
    return DataFilePaths().weeklyFile;
}

records::SlotFile<WeeklyCodec> File() {
    return records::SlotFile<WeeklyCodec>(Path(), kFirstSlot);
}

// Refuses slot 0 and negative numbers, so the reserved record cannot be overwritten this way.
bool WriteRecord(std::int32_t n, const WeeklyRecord& record) {
    return n >= kFirstSlot && File().Write(n, record);
}

// A missing file made with its reserved record and `first` after it.
bool CreateHolding(const WeeklyRecord& first) {
    // Two records long: the blank reserved one, then the event, which therefore lands in slot 1.
    std::vector<std::uint8_t> bytes(2 * kWeeklyRecordSize);
    EncodeWeekly(BlankWeekly(),
                 std::span<std::uint8_t, kWeeklyRecordSize>(bytes.data(), kWeeklyRecordSize));
    EncodeWeekly(first, std::span<std::uint8_t, kWeeklyRecordSize>(bytes.data() + kWeeklyRecordSize,
                                                                   kWeeklyRecordSize));
    return records::ReplaceFileContent(Path(), bytes);
}

// Visits every record after the reserved one in one pass through the file. False when the file
// cannot be opened or read.
template <typename Visit>
bool ScanSlots(Visit&& visit) {
    return File().Scan([&](std::int32_t n, const WeeklyRecord& record) {
        if (n >= kFirstSlot) visit(n, record);
        return true;
    });
}

// Writes the moved records back through one open of the file; records that follow one another
// go in one write. False when any could not be written.
bool WriteBack(const std::vector<NumberedWeekly>& moved) {
    FileHandle out = FileHandle::Open(Path().c_str(), OF_READWRITE);
    bool written = out.IsOpen();
    std::vector<std::uint8_t> run;
    for (std::size_t i = 0; written && i < moved.size();) {
        std::size_t end = i + 1;
        while (end < moved.size() && moved[end].number == moved[end - 1].number + 1) ++end;
        // Numbers 3, 4 and 7 make two writes: one of two records at slot 3, then one of a single
        // record at slot 7. This needs the list in ascending order, as the scan produces it.
        run.resize((end - i) * kWeeklyRecordSize);
        for (std::size_t k = i; k < end; ++k) {
            EncodeWeekly(moved[k].record,
                         std::span<std::uint8_t, kWeeklyRecordSize>(
                             run.data() + (k - i) * kWeeklyRecordSize, kWeeklyRecordSize));
        }
        written = out.Seek(moved[i].number * kRecordSize) && out.WriteAll(run);
        i = end;
    }
    // Close stands first so that it runs even after a failed write; an error from either gives
    // false.
    return out.Close() && written;
}

}  // namespace

WeeklyBytes ReservedWeeklyRecord() {
    return EncodeWeekly(BlankWeekly());
}

WeeklyFile ReadAllWeekly() {
    WeeklyFile result;
    std::int32_t last = 0;
    result.readable = ScanSlots([&](std::int32_t n, const WeeklyRecord& record) {
        // The scan goes upward, so the last number seen is also the count of slots after the
        // reserved one, free ones included.
        last = n;
        if (record.inUse != 0) result.inUse.push_back({n, record});
    });
    result.found = result.readable || FileExists(Path().c_str());
    result.slots = last;
    return result;
}

TodaysWeekly CheckWeeklyFile(CalDate today) {
    TodaysWeekly result;
    const std::int32_t t = DayCount(today);
    std::vector<NumberedWeekly> moved;
    // The record is taken by value because CatchUp changes it, while the scan hands out a constant
    // one.
    result.readable = ScanSlots([&](std::int32_t n, WeeklyRecord record) {
        if (record.inUse == 0) return;
        if (DueOn(record, t)) {
            // A due event is listed and not moved in this pass; CatchUp is tried only on those not
            // due, and just the ones it changes are written.
            result.due.push_back({n, record});
        } else if (CatchUp(record, t)) {
            moved.push_back({n, record});
        }
    });
    result.found = result.readable || FileExists(Path().c_str());
    result.moved = static_cast<std::int32_t>(moved.size());
    // With nothing moved the file is not opened for writing, and writtenBack keeps its initial
    // value.
    if (!moved.empty()) result.writtenBack = WriteBack(moved);
    return result;
}

void ResetWeeklyState() {
    State() = BlankWeekly();
}

}  // namespace recurring

using namespace recurring;

WeeklyRecord& CurrentWeekly() {
    return State();
}

bool ReadWeekly(std::int32_t n) {
    const std::optional<WeeklyRecord> record = File().Read(n);
    if (!record) return false;
    // Replaced only on success, so a failed read leaves the current event intact.
    State() = *record;
    return true;
}

bool WriteWeekly(std::int32_t n) {
    return WriteRecord(n, State());
}

bool DeleteWeekly(std::int32_t n) {
    State() = BlankWeekly();
    if (!WriteRecord(n, State())) return false;
    // Its UID leaves with it; a map that cannot be written is brought in step by content later.
    records::uidmap::Forget(records::uidmap::Kind::Weekly, n);
    return true;
}

std::int32_t AddWeekly() {
    const records::SlotFile<WeeklyCodec> file = File();
    // Handled apart because slot search needs an existing file; the new one holds the event in
    // slot 1.
    if (!FileExists(Path().c_str())) return CreateHolding(State()) ? kFirstSlot : 0;
    // An empty file gets its reserved record back first.
    if (file.Count() == 0 && !file.Write(0, BlankWeekly())) return 0;
    const std::optional<std::int32_t> slot = file.FirstFree();
    if (!slot || !file.Write(*slot, State())) return 0;
    return *slot;
}

std::int32_t CountWeeklySlots() {
    // Leaves out the reserved record; an empty file would give -1 and is raised to 0.
    return std::max(File().Count() - 1, 0);
}

std::int32_t CountWeeklyDueToday() {
    const std::int32_t t = DayCount(Today());
    std::int32_t due = 0;
    // Only counts: passed dates are not moved on and nothing is written. If the scan fails, the
    // result is what was counted up to then.
    ScanSlots([&](std::int32_t, const WeeklyRecord& record) {
        if (record.inUse != 0 && DueOn(record, t)) ++due;
    });
    return due;
}
