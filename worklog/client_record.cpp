#include "worklog/client_record.h"

#include "records/little_endian.h"

namespace worklog {

using records::GetLE16;
using records::GetLE32;
using records::GetLE8;
using records::PutLE16;
using records::PutLE32;
using records::PutLE8;

namespace {

// Name to start date: the fields the old layout holds too.
void DecodeCommon(ClientRecord& record, std::span<const std::uint8_t> in) {
    record.name = decltype(record.name)::Decode(in, client_offset::kName);
    record.phone = decltype(record.phone)::Decode(in, client_offset::kPhone);
    record.contact = decltype(record.contact)::Decode(in, client_offset::kContact);
    record.description = decltype(record.description)::Decode(in, client_offset::kDescription);
    record.type = GetLE16<std::int16_t>(in, client_offset::kType);
    record.inUse = GetLE16<std::int16_t>(in, client_offset::kInUse);
    record.jobNumber = GetLE32<std::int32_t>(in, client_offset::kJobNumber);
    record.startDate.year = GetLE16<std::int16_t>(in, client_offset::kStartYear);
    record.startDate.day = GetLE8<std::int8_t>(in, client_offset::kStartDay);
    record.startDate.month = GetLE8<std::int8_t>(in, client_offset::kStartMonth);
}

}  // namespace

void EncodeClient(const ClientRecord& record, std::span<std::uint8_t, kClientRecordSize> out) {
    record.name.Encode(out, client_offset::kName);
    record.phone.Encode(out, client_offset::kPhone);
    record.contact.Encode(out, client_offset::kContact);
    record.description.Encode(out, client_offset::kDescription);
    PutLE16(out, client_offset::kType, record.type);
    PutLE16(out, client_offset::kInUse, record.inUse);
    PutLE32(out, client_offset::kJobNumber, record.jobNumber);
    PutLE16(out, client_offset::kStartYear, record.startDate.year);
    PutLE8(out, client_offset::kStartDay, record.startDate.day);
    PutLE8(out, client_offset::kStartMonth, record.startDate.month);
    record.rate.Encode(out, client_offset::kRate);
    PutLE16(out, client_offset::kHasProgram, record.hasProgram);
    record.program.Encode(out, client_offset::kProgram);
    record.commandLine.Encode(out, client_offset::kCommandLine);
    record.directory.Encode(out, client_offset::kDirectory);
}

ClientBytes EncodeClient(const ClientRecord& record) {
    ClientBytes bytes{};
    EncodeClient(record, bytes);
    return bytes;
}

ClientRecord DecodeClient(std::span<const std::uint8_t, kClientRecordSize> bytes) {
    ClientRecord record;
    DecodeCommon(record, bytes);
    record.rate = decltype(record.rate)::Decode(bytes, client_offset::kRate);
    record.hasProgram = GetLE16<std::int16_t>(bytes, client_offset::kHasProgram);
    record.program = decltype(record.program)::Decode(bytes, client_offset::kProgram);
    record.commandLine = decltype(record.commandLine)::Decode(bytes, client_offset::kCommandLine);
    record.directory = decltype(record.directory)::Decode(bytes, client_offset::kDirectory);
    return record;
}

// The members past byte 122 keep their defaults, so a converter has to supply the rate itself.
ClientRecord DecodeOldClient(std::span<const std::uint8_t, kOldClientRecordSize> bytes) {
    ClientRecord record;
    DecodeCommon(record, bytes);
    return record;
}

std::int16_t StoredClientInUse(std::span<const std::uint8_t, kClientRecordSize> bytes) {
    return GetLE16<std::int16_t>(bytes, client_offset::kInUse);
}

// inUse stays 0, so the header does not count as a live client. Its name "8" reads above
// kLastOldClientVersion, so a newly created file is not converted at the next start.
ClientRecord ClientHeader() {
    ClientRecord header;
    header.name.Set(kClientFormatVersion);
    return header;
}

}  // namespace worklog
