// Event files for test fixtures and benchmarks: written record by record, read back record by
// record.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "events/event_record.h"

namespace scenario {

namespace fs = std::filesystem;

// An event in use on `month`/`day`/`year` (0 in a field: any), with its notice, early notice,
// category and priority.
inline EventRecord MakeEvent(const char* notice, int month, int day, int year, int early = 0,
                             int category = 8, int priority = 1) {
    EventRecord e;
    e.SetNotice(notice);
    e.inUse = 1;
    e.month = static_cast<std::int8_t>(month);
    e.day = static_cast<std::int8_t>(day);
    e.year = static_cast<std::int16_t>(year);
    e.early = static_cast<std::int8_t>(early);
    e.category = static_cast<std::int16_t>(category);
    e.priority = static_cast<std::int16_t>(priority);
    return e;
}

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
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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
