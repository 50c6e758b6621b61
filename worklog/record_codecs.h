// The time logger's records as codecs of the record-file layer: the computer log and the work
// logs are append-only logs, the client file a file of slots after its header.
#pragma once

#include <span>

#include "records/record_file.h"
#include "worklog/client_record.h"
#include "worklog/log_record.h"

namespace worklog {

struct ComputerLogCodec {
    using Record = ComputerLogRecord;
    static constexpr std::size_t kSize = kComputerLogRecordSize;
    static void Encode(const Record& r, std::span<std::uint8_t, kSize> out) {
        EncodeComputerLog(r, out);
    }
    static Record Decode(std::span<const std::uint8_t, kSize> in) { return DecodeComputerLog(in); }
};

struct WorkLogCodec {
    using Record = WorkLogRecord;
    static constexpr std::size_t kSize = kWorkLogRecordSize;
    static void Encode(const Record& r, std::span<std::uint8_t, kSize> out) {
        EncodeWorkLog(r, out);
    }
    static Record Decode(std::span<const std::uint8_t, kSize> in) { return DecodeWorkLog(in); }
};

struct ClientCodec {
    using Record = ClientRecord;
    static constexpr std::size_t kSize = kClientRecordSize;
    static void Encode(const Record& r, std::span<std::uint8_t, kSize> out) {
        EncodeClient(r, out);
    }
    static Record Decode(std::span<const std::uint8_t, kSize> in) { return DecodeClient(in); }
    static bool InUse(std::span<const std::uint8_t, kSize> in) {
        return StoredClientInUse(in) != 0;
    }
};

using ComputerLogFile = records::AppendLog<ComputerLogCodec>;
using WorkLogFile = records::AppendLog<WorkLogCodec>;
// Record 0 is the header; clients start at record 1.
inline constexpr std::int32_t kFirstClient = 1;
using ClientFile = records::SlotFile<ClientCodec>;

}  // namespace worklog
