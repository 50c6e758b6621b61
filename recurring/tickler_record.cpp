/*
 * Converts a tickler between its in-memory form and the 33 bytes stored on disk, with the text
 * first and a little-endian weekday after it. Both directions use the same offsets, so they must
 * change together.
 */
#include "recurring/tickler_record.h"

#include <algorithm>
#include <cstring>

#include "records/little_endian.h"
#include "recurring/text_field.h"

using records::GetLE16;
using records::PutLE16;

std::string_view TicklerRecord::Text() const {
    return recurring::FieldText(text);
}

void TicklerRecord::SetText(std::string_view value) {
    recurring::SetFieldText(text, value);
}

namespace recurring {

void EncodeTickler(const TicklerRecord& record, std::span<std::uint8_t, kTicklerRecordSize> out) {
    // Clearing first supplies the zero byte after the text and leaves no stale bytes behind it:
    // "Call" fills bytes 0 to 3, and 4 to 30 stay zero.
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    const std::string_view text = record.Text();
    std::memcpy(out.data() + tickler_offset::kText, text.data(), text.size());
    PutLE16(out, tickler_offset::kWeekday, record.weekday);
}

TicklerBytes EncodeTickler(const TicklerRecord& record) {
    TicklerBytes out{};
    EncodeTickler(record, out);
    return out;
}

TicklerRecord DecodeTickler(std::span<const std::uint8_t, kTicklerRecordSize> bytes) {
    TicklerRecord record;
    DecodeField(std::span<const std::uint8_t>(bytes).subspan(tickler_offset::kText), record.text);
    record.weekday = GetLE16<std::int16_t>(bytes, tickler_offset::kWeekday);
    return record;
}

}  // namespace recurring
