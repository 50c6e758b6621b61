// The 348-byte client record of "vog.cli" (record 0 is the header holding the format version in
// its name), and the 123-byte record of the old layout, with their explicit little-endian layouts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "calendar/date_types.h"
#include "records/fixed_text.h"

namespace worklog {

constexpr std::size_t kClientRecordSize = 348;
constexpr std::size_t kOldClientRecordSize = 123;  // the layout of versions up to 7

constexpr std::size_t kNameWidth = 31;
constexpr std::size_t kPhoneWidth = 18;
constexpr std::size_t kContactWidth = 31;
constexpr std::size_t kDescriptionWidth = 31;
constexpr std::size_t kRateWidth = 11;
constexpr std::size_t kRateLength = 8;  // the last 2 bytes of the field are not used
constexpr std::size_t kProgramWidth = 80;
constexpr std::size_t kCommandLineWidth = 66;
constexpr std::size_t kDirectoryWidth = 66;

namespace client_offset {
constexpr std::size_t kName = 0;
constexpr std::size_t kPhone = 31;
constexpr std::size_t kContact = 49;
constexpr std::size_t kDescription = 80;
constexpr std::size_t kType = 111;
constexpr std::size_t kInUse = 113;
constexpr std::size_t kJobNumber = 115;
constexpr std::size_t kStartYear = 119;
constexpr std::size_t kStartDay = 121;
constexpr std::size_t kStartMonth = 122;
constexpr std::size_t kRate = 123;
constexpr std::size_t kHasProgram = 134;
constexpr std::size_t kProgram = 136;
constexpr std::size_t kCommandLine = 216;
constexpr std::size_t kDirectory = 282;
}  // namespace client_offset
static_assert(client_offset::kPhone == client_offset::kName + kNameWidth);
static_assert(client_offset::kContact == client_offset::kPhone + kPhoneWidth);
static_assert(client_offset::kDescription == client_offset::kContact + kContactWidth);
static_assert(client_offset::kType == client_offset::kDescription + kDescriptionWidth);
static_assert(client_offset::kRate == kOldClientRecordSize);
static_assert(client_offset::kHasProgram == client_offset::kRate + kRateWidth);
static_assert(client_offset::kCommandLine == client_offset::kProgram + kProgramWidth);
static_assert(client_offset::kDirectory == client_offset::kCommandLine + kCommandLineWidth);
static_assert(client_offset::kDirectory + kDirectoryWidth == kClientRecordSize);

// The current format version, kept as text in the header's name.
constexpr std::string_view kClientFormatVersion = "8";
// A header whose name reads as a number above this one is current.
constexpr int kLastOldClientVersion = 7;

enum ClientType : std::int16_t {
    kClientNone = 0,
    kClientPerson = 1,
    kClientProject = 2,
    kClientCompany = 3
};

struct ClientRecord {
    records::FixedText<kNameWidth> name;  // in record 0: the format version
    records::FixedText<kPhoneWidth> phone;
    records::FixedText<kContactWidth> contact;
    records::FixedText<kDescriptionWidth> description;
    std::int16_t type = kClientNone;
    std::int16_t inUse = 0;               // nonzero for a live client
    std::int32_t jobNumber = 0;           // the record's own number in the file
    CalDate startDate;                    // year 0: no date
    records::FixedText<kRateWidth> rate;  // the hourly rate as typed, at most 8 characters
    std::int16_t hasProgram = 0;
    records::FixedText<kProgramWidth> program;
    records::FixedText<kCommandLineWidth> commandLine;
    records::FixedText<kDirectoryWidth> directory;

    friend bool operator==(const ClientRecord&, const ClientRecord&) = default;
};

using ClientBytes = std::array<std::uint8_t, kClientRecordSize>;

void EncodeClient(const ClientRecord& record, std::span<std::uint8_t, kClientRecordSize> out);
ClientBytes EncodeClient(const ClientRecord& record);
ClientRecord DecodeClient(std::span<const std::uint8_t, kClientRecordSize> bytes);
// The old layout: the first 123 bytes; rate and association are left empty.
ClientRecord DecodeOldClient(std::span<const std::uint8_t, kOldClientRecordSize> bytes);
// The in-use word straight from stored bytes.
std::int16_t StoredClientInUse(std::span<const std::uint8_t, kClientRecordSize> bytes);

// An empty record whose name is the format version.
ClientRecord ClientHeader();

}  // namespace worklog
