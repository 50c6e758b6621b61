// The 33-byte tickler record of "vog.tic": a short text bound to a day of the week.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "calendar/date_types.h"
#include "records/fixed_text.h"

namespace recurring {

constexpr std::size_t kTicklerRecordSize = 33;
constexpr std::size_t kTicklerTextWidth = 31;  // 30 characters and a zero byte
constexpr std::size_t kTicklerTextLength = kTicklerTextWidth - 1;

namespace tickler_offset {
constexpr std::size_t kText = 0;
constexpr std::size_t kWeekday = 31;
}  // namespace tickler_offset
static_assert(tickler_offset::kWeekday == tickler_offset::kText + kTicklerTextWidth);
static_assert(tickler_offset::kWeekday + 2 == kTicklerRecordSize);

using TicklerBytes = std::array<std::uint8_t, kTicklerRecordSize>;

}  // namespace recurring

struct TicklerRecord {
    records::FixedText<recurring::kTicklerTextWidth> text;
    // [0, 6], 0 = Sunday; 7 = none chosen yet (only while a dialog runs, never on disk)
    std::int16_t weekday = kNoWeekday;

    std::string_view Text() const;
    // Copies at most 30 characters and ends the field with zeros.
    void SetText(std::string_view value);
    friend bool operator==(const TicklerRecord&, const TicklerRecord&) = default;
};

namespace recurring {

TicklerBytes EncodeTickler(const TicklerRecord& record);
void EncodeTickler(const TicklerRecord& record, std::span<std::uint8_t, kTicklerRecordSize> out);
// A text without a zero byte in its field keeps the 30 characters the field can hold.
TicklerRecord DecodeTickler(std::span<const std::uint8_t, kTicklerRecordSize> bytes);

// The record codec of the compact tickler file.
struct TicklerCodec {
    using Record = TicklerRecord;
    static constexpr std::size_t kSize = kTicklerRecordSize;
    static void Encode(const Record& record, std::span<std::uint8_t, kSize> out) {
        EncodeTickler(record, out);
    }
    static Record Decode(std::span<const std::uint8_t, kSize> in) { return DecodeTickler(in); }
};

}  // namespace recurring
