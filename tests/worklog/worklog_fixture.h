// Client files and logs for test fixtures and benchmarks, written record by record.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "worklog/client_record.h"
#include "worklog/log_record.h"

namespace worklog::fixture {

namespace fs = std::filesystem;

// These helpers write client files and logs from records and read them back, using the program's
// own encoders and decoders. The Write functions delete the file first and then call Append once
// per record, since Append adds to whatever is there. The Read functions load the file through
// Bytes, which gives an empty vector if it cannot be opened, and decode whole records only.
inline std::vector<std::uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file is created if it is missing and closed on return, so the next reader sees the bytes.
// The elements of the container must be single bytes, because size() is used as the byte count.
template <typename Container>
void Append(const fs::path& file, const Container& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A live client of `type`; its job number is set by WriteClientFile.
inline ClientRecord Client(const char* name, const char* description, const char* rate = "20.00",
                           std::int16_t type = kClientCompany) {
    ClientRecord c;
    c.name.Set(name);
    c.description.Set(description);
    c.rate.Set(rate);
    c.type = type;
    // WriteClientFile numbers a client only if this is set.
    c.inUse = 1;
    c.startDate = CalDate{1994, 3, 3};
    return c;
}

// The header, then `clients` at records 1, 2, ... numbered with their positions (a client not in
// use is written as an empty slot).
inline void WriteClientFile(const fs::path& file, std::vector<ClientRecord> clients) {
    fs::remove(file);
    Append(file, EncodeClient(ClientHeader()));
    for (std::size_t i = 0; i < clients.size(); ++i) {
        // The header is record 0, so the client at index 0 gets job number 1 and a job number
        // equals its record's position. An empty slot still takes up a position, and a number set
        // by the caller is overwritten.
        if (clients[i].inUse) clients[i].jobNumber = static_cast<std::int32_t>(i + 1);
        Append(file, EncodeClient(clients[i]));
    }
}

// The arguments run year, month, day, while CalDate takes the day before the month.
inline LogStamp Stamp(int year, int month, int day, int hour, int minute, std::int16_t kind) {
    return LogStamp{CalDate{static_cast<std::int16_t>(year), static_cast<std::int8_t>(day),
                            static_cast<std::int8_t>(month)},
                    ClockTime{static_cast<std::uint8_t>(minute), static_cast<std::uint8_t>(hour)},
                    kind};
}

inline void WriteComputerLog(const fs::path& file, const std::vector<LogStamp>& records) {
    fs::remove(file);
    // This leaves an empty file, not a missing one, when there are no records.
    std::ofstream(file, std::ios::binary).close();
    for (const LogStamp& r : records) Append(file, EncodeComputerLog(r));
}

inline WorkLogRecord Work(const LogStamp& stamp, const char* task = "") {
    WorkLogRecord r;
    r.stamp = stamp;
    r.task.Set(task);
    return r;
}

inline void WriteWorkLog(const fs::path& file, const std::vector<WorkLogRecord>& records) {
    fs::remove(file);
    std::ofstream(file, std::ios::binary).close();
    for (const WorkLogRecord& r : records) Append(file, EncodeWorkLog(r));
}

inline std::vector<WorkLogRecord> ReadWorkLog(const fs::path& file) {
    const std::vector<std::uint8_t> bytes = Bytes(file);
    std::vector<WorkLogRecord> out;
    // A partial record at the end of the file is left out.
    for (std::size_t at = 0; at + kWorkLogRecordSize <= bytes.size(); at += kWorkLogRecordSize) {
        out.push_back(DecodeWorkLog(std::span<const std::uint8_t, kWorkLogRecordSize>(
            bytes.data() + at, kWorkLogRecordSize)));
    }
    return out;
}

// The header comes back at index 0, so the client with job number n is at index n.
inline std::vector<ClientRecord> ReadClientFile(const fs::path& file) {
    const std::vector<std::uint8_t> bytes = Bytes(file);
    std::vector<ClientRecord> out;
    for (std::size_t at = 0; at + kClientRecordSize <= bytes.size(); at += kClientRecordSize) {
        out.push_back(DecodeClient(std::span<const std::uint8_t, kClientRecordSize>(
            bytes.data() + at, kClientRecordSize)));
    }
    return out;
}

}  // namespace worklog::fixture
