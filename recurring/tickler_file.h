// The tickler file "vog.tic": tickler records in entry order with no header and no free slots.
// Every operation opens the file, does its work and closes it again.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "recurring/tickler_record.h"

// The tickler being added, edited, shown or deleted, and the record number the list chose.
TicklerRecord& CurrentTickler();
std::int32_t& SelectedTickler();

// Record n into CurrentTickler; true only when all 33 bytes were read.
bool ReadTickler(std::int32_t n);
// CurrentTickler over record n of an existing file; true only when all 33 bytes were written.
bool WriteTickler(std::int32_t n);
// CurrentTickler after the last whole record; a missing file is created holding it.
bool AppendTickler();
// Removes record n: the file is replaced whole by one without it (or removed with its last
// record), so a failure at any point leaves every tickler in place. 0 on success.
int DeleteTickler(std::int32_t n);
// Whole records in the file; 0 when it cannot be opened.
std::int32_t CountTicklers();

namespace recurring {

// Told when the file is there and cannot be read through.
inline constexpr char kTicklerFileNotRead[] =
    "An Error Occurred\r\nThe Tickler File Could Not Be Read";

// What DeleteTickler returns.
constexpr int kDeleted = 0;
constexpr int kDeleteUnreadable = -1;  // the file is missing or could not be read
constexpr int kDeleteNoSuchRecord = -2;
constexpr int kDeleteNotReplaced = -3;  // the new file could not be put in place

// Every whole record, read in one pass; a trailing partial record is left out.
struct TicklerFile {
    bool found = false;     // the file exists
    bool readable = false;  // and was read through
    std::vector<TicklerRecord> records;
};
TicklerFile ReadAllTicklers();

// Empties the current tickler and the selection (tests, a fresh start).
void ResetTicklerState();

}  // namespace recurring
