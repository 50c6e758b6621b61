// Tickler and Weekly+ files for test fixtures: written record by record as the program keeps them.
#pragma once

#include <filesystem>
#include <fstream>
#include <vector>

#include "recurring/tickler_record.h"
#include "recurring/weekly_record.h"

namespace scenario {

template <typename Bytes>
void PutRecord(std::ofstream& out, const Bytes& bytes) {
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void WriteTicklerFile(const std::filesystem::path& file,
                             const std::vector<TicklerRecord>& ticklers) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const TicklerRecord& t : ticklers) PutRecord(out, recurring::EncodeTickler(t));
}

// The reserved blank record, then `records` at 1, 2, ...
inline void WriteWeeklyFile(const std::filesystem::path& file,
                            const std::vector<WeeklyRecord>& records) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    PutRecord(out, recurring::EncodeWeekly(recurring::BlankWeekly()));
    for (const WeeklyRecord& w : records) PutRecord(out, recurring::EncodeWeekly(w));
}

}  // namespace scenario
