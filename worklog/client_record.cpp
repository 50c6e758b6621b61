/*
 * Translates client records between memory and their stored bytes. Each field is placed at its own
 * named offset, so neither struct padding nor the host's byte order reaches the file. The old
 * layout is a prefix of the current one, which lets both decoders share DecodeCommon and differ
 * only in what they read after it.
 */
#include "worklog/client_record.h"

#include "records/little_endian.h"

namespace worklog {

using records::GetLE16;
using records::GetLE32;
using records::GetLE8;
using records::PutLE16;
using records::PutLE32;
using records::PutLE8;
namespace off = client_offset;

namespace {

// Name to start date: the fields the old layout holds too.
void DecodeCommon(ClientRecord& record, std::span<const std::uint8_t> in) {
    // decltype takes the width from the member itself, so decoding follows a changed field width,
    // but the offsets have to be moved by hand.
    record.name = decltype(record.name)::Decode(in, off::kName);
    record.phone = decltype(record.phone)::Decode(in, off::kPhone);
    record.contact = decltype(record.contact)::Decode(in, off::kContact);
    record.description = decltype(record.description)::Decode(in, off::kDescription);
    record.type = GetLE16<std::int16_t>(in, off::kType);
    record.inUse = GetLE16<std::int16_t>(in, off::kInUse);
    record.jobNumber = GetLE32<std::int32_t>(in, off::kJobNumber);
    record.startDate.year = GetLE16<std::int16_t>(in, off::kStartYear);
    // The day is stored before the month: year at 119, day at 121, month at 122, ending right
    // where the old record ends.
    record.startDate.day = GetLE8<std::int8_t>(in, off::kStartDay);
    record.startDate.month = GetLE8<std::int8_t>(in, off::kStartMonth);
}

}  // namespace

// The fields cover all 348 bytes without a gap and each text zeros its unused tail, so nothing
// that `out` held before survives.
void EncodeClient(const ClientRecord& record, std::span<std::uint8_t, kClientRecordSize> out) {
    record.name.Encode(out, off::kName);
    record.phone.Encode(out, off::kPhone);
    record.contact.Encode(out, off::kContact);
    record.description.Encode(out, off::kDescription);
    PutLE16(out, off::kType, record.type);
    PutLE16(out, off::kInUse, record.inUse);
    PutLE32(out, off::kJobNumber, record.jobNumber);
    PutLE16(out, off::kStartYear, record.startDate.year);
    PutLE8(out, off::kStartDay, record.startDate.day);
    PutLE8(out, off::kStartMonth, record.startDate.month);
    record.rate.Encode(out, off::kRate);
    PutLE16(out, off::kHasProgram, record.hasProgram);
    record.program.Encode(out, off::kProgram);
    record.commandLine.Encode(out, off::kCommandLine);
    record.directory.Encode(out, off::kDirectory);
}

ClientBytes EncodeClient(const ClientRecord& record) {
    ClientBytes bytes{};
    EncodeClient(record, bytes);
    return bytes;
}

ClientRecord DecodeClient(std::span<const std::uint8_t, kClientRecordSize> bytes) {
    ClientRecord record;
    DecodeCommon(record, bytes);
    record.rate = decltype(record.rate)::Decode(bytes, off::kRate);
    record.hasProgram = GetLE16<std::int16_t>(bytes, off::kHasProgram);
    record.program = decltype(record.program)::Decode(bytes, off::kProgram);
    record.commandLine = decltype(record.commandLine)::Decode(bytes, off::kCommandLine);
    record.directory = decltype(record.directory)::Decode(bytes, off::kDirectory);
    return record;
}

// The members past byte 122 keep their defaults, so a converter has to supply the rate itself.
ClientRecord DecodeOldClient(std::span<const std::uint8_t, kOldClientRecordSize> bytes) {
    ClientRecord record;
    DecodeCommon(record, bytes);
    return record;
}

// Reads just bytes 113 and 114, so a slot can be tested without decoding its texts.
std::int16_t StoredClientInUse(std::span<const std::uint8_t, kClientRecordSize> bytes) {
    return GetLE16<std::int16_t>(bytes, off::kInUse);
}

// inUse stays 0, so the header does not count as a live client. Its name "8" reads above
// kLastOldClientVersion, so a newly created file is not converted at the next start.
ClientRecord ClientHeader() {
    ClientRecord header;
    header.name.Set(kClientFormatVersion);
    return header;
}

}  // namespace worklog
