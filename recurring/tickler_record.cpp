/*
 * Turns a tickler into its 33 stored bytes and back: the text in bytes 0 to 30, then the weekday
 * as a little-endian 16-bit number. Neither direction checks the weekday, so a stored value
 * outside 0 to 6 comes back unchanged.
 */
#include "recurring/tickler_record.h"

#include <algorithm>

#include "records/little_endian.h"

using records::GetLE16;
using records::PutLE16;

std::string_view TicklerRecord::Text() const {
    return text.View();
}

void TicklerRecord::SetText(std::string_view value) {
    text.Set(value);
}

namespace recurring {

void EncodeTickler(const TicklerRecord& record, std::span<std::uint8_t, kTicklerRecordSize> out) {
    // Cleared first, so no old bytes of the caller's buffer reach the record.
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    record.text.Encode(out, tickler_offset::kText);
    PutLE16(out, tickler_offset::kWeekday, record.weekday);
}

TicklerBytes EncodeTickler(const TicklerRecord& record) {
    TicklerBytes out{};
    EncodeTickler(record, out);
    return out;
}

TicklerRecord DecodeTickler(std::span<const std::uint8_t, kTicklerRecordSize> bytes) {
    TicklerRecord record;
    record.text = decltype(record.text)::Decode(bytes, tickler_offset::kText);
    record.weekday = GetLE16<std::int16_t>(bytes, tickler_offset::kWeekday);
    return record;
}

}  // namespace recurring
