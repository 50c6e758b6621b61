// Windows-1252: ASCII and Latin-1 map to themselves except 0x80-0x9F, which hold the
// typographic characters below (five of those bytes are unassigned).
#include "platform/resource/windows_1252.h"

namespace platform::resource::detail {

namespace {

constexpr char32_t kUnassigned = 0;
constexpr char32_t kHighControls[32] = {
    0x20AC,      kUnassigned, 0x201A, 0x0192, 0x201E, 0x2026,      0x2020, 0x2021,
    0x02C6,      0x2030,      0x0160, 0x2039, 0x0152, kUnassigned, 0x017D, kUnassigned,
    kUnassigned, 0x2018,      0x2019, 0x201C, 0x201D, 0x2022,      0x2013, 0x2014,
    0x02DC,      0x2122,      0x0161, 0x203A, 0x0153, kUnassigned, 0x017E, 0x0178,
};
constexpr char32_t kFirstHigh = 0x80;
constexpr char32_t kFirstLatin1 = 0xA0;
constexpr char32_t kLastLatin1 = 0xFF;

}  // namespace

std::optional<char> To1252(char32_t codePoint) {
    if (codePoint < kFirstHigh || (codePoint >= kFirstLatin1 && codePoint <= kLastLatin1)) {
        return static_cast<char>(static_cast<unsigned char>(codePoint));
    }
    for (char32_t i = 0; i < 32; ++i) {
        if (kHighControls[i] != kUnassigned && kHighControls[i] == codePoint) {
            return static_cast<char>(static_cast<unsigned char>(kFirstHigh + i));
        }
    }
    return std::nullopt;
}

}  // namespace platform::resource::detail
