// Event files for scenario fixtures: written record by record, read back record by record.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "events/event_record.h"
#include "tests/scenario/program_run.h"

namespace scenario {

// The header record, then `records` at positions 1, 2, ... numbered with their positions.
inline void WriteEventFile(const fs::path& file, std::vector<EventRecord> records) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const auto put = [&](const EventRecord& e) {
        const auto bytes = events::EncodeEvent(e);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    };
    put(events::HeaderRecord());
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].recordNumber = static_cast<std::int32_t>(i + 1);
        put(records[i]);
    }
}

// Every whole record of a file, the header included.
inline std::vector<EventRecord> ReadEventFile(const fs::path& file) {
    const std::string bytes = ReadText(file);
    std::vector<EventRecord> out;
    for (std::size_t at = 0; at + events::kEventRecordSize <= bytes.size();
         at += events::kEventRecordSize) {
        events::EventBytes b{};
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), b.size(), b.begin());
        out.push_back(events::DecodeEvent(b));
    }
    return out;
}

}  // namespace scenario
