// The 61-byte event record of "vog.d8a" and "vog.sav", with its explicit little-endian layout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "records/fixed_text.h"
#include "records/little_endian.h"

namespace events {

constexpr std::size_t kEventRecordSize = 61;
constexpr std::size_t kNoticeWidth = 43;  // 42 characters and a zero byte

// Offsets of the fields in the stored record.
namespace event_offset {
constexpr std::size_t kNotice = 0;
constexpr std::size_t kInUse = 43;
constexpr std::size_t kMonth = 45;
constexpr std::size_t kDay = 46;
constexpr std::size_t kYear = 47;
constexpr std::size_t kEarly = 49;
constexpr std::size_t kReserved1 = 50;
constexpr std::size_t kReserved2 = 51;
constexpr std::size_t kRecordNumber = 53;
constexpr std::size_t kCategory = 57;
constexpr std::size_t kPriority = 59;
}  // namespace event_offset
static_assert(event_offset::kInUse == event_offset::kNotice + kNoticeWidth);
static_assert(event_offset::kPriority + 2 == kEventRecordSize);

// The current data-format version, kept as text in the header record's notice.
constexpr std::string_view kEventFormatVersion = "8";
constexpr int kCurrentEventVersion = 8;
// Versions below this one are older layouts that must be converted.
constexpr int kFirstCurrentLayoutVersion = 7;
constexpr int kMaxEarlyDays = 14;

using EventBytes = std::array<std::uint8_t, kEventRecordSize>;

}  // namespace events

struct EventRecord {
    records::FixedText<events::kNoticeWidth> notice;
    std::int16_t inUse = 0;         // 1 = the slot holds an event
    std::int8_t month = 0;          // [1, 12]; 0 = any month
    std::int8_t day = 0;            // [1, 31]; 0 = any day
    std::int16_t year = 0;          // the full year; below 1 = any year; -1 when cleared
    std::int8_t early = 0;          // early-notice days [0, 14]
    std::uint8_t reserved1 = 0;     // kept as found
    std::uint16_t reserved2 = 0;    // kept as found
    std::int32_t recordNumber = 0;  // the record's own position as of its last save
    std::int16_t category = 0;      // [1, 10]; 0 = none
    std::int16_t priority = 0;      // [1, 5]; 0 = none

    std::string_view Notice() const;
    // Copies at most 42 characters and ends the field with zeros.
    void SetNotice(std::string_view text);
};

namespace events {

// The fields that place an event in time, which is all the due check reads.
struct EventWhen {
    std::int16_t inUse = 0;
    std::int8_t month = 0;
    std::int8_t day = 0;
    std::int16_t year = 0;
    std::int8_t early = 0;
};
EventWhen WhenOf(const EventRecord& record);
// The same fields straight from stored bytes, for scans that decode a whole record only when it
// is kept.
// Inline: the start-up scan reads these five fields of every record.
inline EventWhen StoredWhen(std::span<const std::uint8_t, kEventRecordSize> bytes) {
    using records::GetLE16;
    using records::GetLE8;
    return {GetLE16<std::int16_t>(bytes, event_offset::kInUse),
            GetLE8<std::int8_t>(bytes, event_offset::kMonth),
            GetLE8<std::int8_t>(bytes, event_offset::kDay),
            GetLE16<std::int16_t>(bytes, event_offset::kYear),
            GetLE8<std::int8_t>(bytes, event_offset::kEarly)};
}

EventBytes EncodeEvent(const EventRecord& record);
void EncodeEvent(const EventRecord& record, std::span<std::uint8_t, kEventRecordSize> out);
// A notice without a zero byte in its field keeps the 42 characters the field can hold.
EventRecord DecodeEvent(std::span<const std::uint8_t, kEventRecordSize> bytes);
// The in-use word straight from stored bytes.
inline std::int16_t StoredInUse(std::span<const std::uint8_t, kEventRecordSize> bytes) {
    return records::GetLE16<std::int16_t>(bytes, event_offset::kInUse);
}
// A cleared record whose notice holds the version text.
EventRecord HeaderRecord();

// The event record's stored form, for the record files of the records layer.
struct EventCodec {
    using Record = EventRecord;
    static constexpr std::size_t kSize = kEventRecordSize;
    static void Encode(const EventRecord& record, std::span<std::uint8_t, kSize> out) {
        EncodeEvent(record, out);
    }
    static EventRecord Decode(std::span<const std::uint8_t, kSize> bytes) {
        return DecodeEvent(bytes);
    }
    static bool InUse(std::span<const std::uint8_t, kSize> bytes) {
        return StoredInUse(bytes) != 0;
    }
};

}  // namespace events

// Notice empty, in use 0, month and day 0, year -1, everything else 0.
void ClearEvent(EventRecord& record);
