// Windows-1252 to and from UTF-8. The bytes 0x80 to 0x9F carry the punctuation and letters of the
// standard table; the five bytes it leaves unassigned map to the C1 code points of the same value,
// so every byte round-trips.
#include "platform/system/codepage.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform::codepage {
namespace {

// Converts whole strings between the single-byte encoding and UTF-8 by way of code points. ToUtf8
// maps each byte with ToCodePoint and encodes the result with AppendUtf8, and it has no failure
// result. FromUtf8 decodes with DecodeOne, maps back with FromCodePoint, and gives up at the first
// sequence that is malformed or has no byte. Both directions read kHighBlock, so they stay inverse
// only while its entries are distinct and lie outside 0x00 to 0x7F and 0xA0 to 0xFF.
constexpr unsigned char kHighBlockStart = 0x80;
constexpr unsigned char kLatin1Start = 0xA0;

// Indexed by the byte minus 0x80: byte 0x85 is entry 5, U+2026.
constexpr std::array<char32_t, 32> kHighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateLast = 0xDFFF;

// Does not check for surrogates or the upper limit; ToUtf8 passes only values from ToCodePoint.
// U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    auto put = [&out](std::uint32_t byte) { out.push_back(static_cast<char>(byte)); };
    const auto v = static_cast<std::uint32_t>(cp);
    if (v < 0x80) {
        put(v);
    } else if (v < 0x800) {
        put(0xC0 | (v >> 6));
        put(0x80 | (v & 0x3F));
    } else if (v < 0x10000) {
        put(0xE0 | (v >> 12));
        put(0x80 | ((v >> 6) & 0x3F));
        put(0x80 | (v & 0x3F));
    } else {
        put(0xF0 | (v >> 18));
        put(0x80 | ((v >> 12) & 0x3F));
        put(0x80 | ((v >> 6) & 0x3F));
        put(0x80 | (v & 0x3F));
    }
}

// Decodes one well-formed UTF-8 sequence at `pos` and moves past it; nullopt for malformed input
// (stray continuation bytes, truncated or overlong sequences, surrogates, values past U+10FFFF).
std::optional<char32_t> DecodeOne(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t cp = 0;
    // The smallest value that needs a sequence of this length. C0 80 decodes to 0, below 0x80, so
    // the check after the loop refuses it as overlong.
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // The subtraction cannot wrap because the caller guarantees pos < text.size(), which the read
    // of the lead byte needs too.
    if (text.size() - pos < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > kMaxCodePoint || (cp >= kSurrogateFirst && cp <= kSurrogateLast)) {
        return std::nullopt;
    }
    pos += length;
    return cp;
}

}  // namespace

char32_t ToCodePoint(unsigned char byte1252) {
    if (byte1252 >= kHighBlockStart && byte1252 < kLatin1Start) {
        return kHighBlock[byte1252 - kHighBlockStart];
    }
    return byte1252;
}

std::optional<char> FromCodePoint(char32_t codePoint) {
    if (codePoint < kHighBlockStart || (codePoint >= kLatin1Start && codePoint <= 0xFF)) {
        return static_cast<char>(static_cast<unsigned char>(codePoint));
    }
    // Code points 0x80 to 0x9F are searched for as well: U+0081 is in the table and converts,
    // U+0085 is not and gives nullopt.
    for (std::size_t i = 0; i < kHighBlock.size(); ++i) {
        if (kHighBlock[i] == codePoint) {
            return static_cast<char>(static_cast<unsigned char>(kHighBlockStart + i));
        }
    }
    return std::nullopt;
}

std::string ToUtf8(std::string_view text1252) {
    std::string out;
    out.reserve(text1252.size());
    for (const char c : text1252) AppendUtf8(out, ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> FromUtf8(std::string_view utf8) {
    std::string out;
    // Enough for the whole result, since each decoded sequence takes at least one byte and yields
    // exactly one.
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto cp = DecodeOne(utf8, pos);
        if (!cp) return std::nullopt;
        const auto byte = FromCodePoint(*cp);
        if (!byte) return std::nullopt;
        out.push_back(*byte);
    }
    return out;
}

}  // namespace platform::codepage
