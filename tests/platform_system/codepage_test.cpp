/*
 * Checks the conversion between single bytes of code page 1252 and Unicode, in both directions and
 * through UTF-8. A failed conversion to bytes shows as an empty optional, never as a substitute
 * character.
 */
#include "platform/system/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace codepage = platform::codepage;

TEST(Codepage, EveryByteRoundTripsThroughUtf8) {
    // The counter is an int because an unsigned char could never reach 256 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        const auto back = codepage::FromUtf8(codepage::ToUtf8(one));
        ASSERT_TRUE(back.has_value()) << "byte " << b;
        EXPECT_EQ(*back, one) << "byte " << b;
        EXPECT_EQ(codepage::FromCodePoint(codepage::ToCodePoint(static_cast<unsigned char>(b))),
                  static_cast<char>(b));
    }
}

TEST(Codepage, HighBlockFollowsTheStandardTable) {
    struct Case {
        unsigned char byte;
        char32_t codePoint;
    };
    // The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character of their own and map to the
    // control code of the same number, which lets every byte round-trip.
    for (const Case c :
         {Case{0x80, 0x20AC}, Case{0x81, 0x0081}, Case{0x85, 0x2026}, Case{0x8A, 0x0160},
          Case{0x8D, 0x008D}, Case{0x8F, 0x008F}, Case{0x90, 0x0090}, Case{0x93, 0x201C},
          Case{0x96, 0x2013}, Case{0x99, 0x2122}, Case{0x9D, 0x009D}, Case{0x9F, 0x0178},
          Case{0xA0, 0x00A0}, Case{0xE9, 0x00E9}, Case{0xFF, 0x00FF}}) {
        EXPECT_EQ(codepage::ToCodePoint(c.byte), c.codePoint) << int{c.byte};
    }
    EXPECT_EQ(codepage::ToUtf8("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(Codepage, CharactersOutside1252FailTheWholeConversion) {
    EXPECT_EQ(codepage::FromUtf8("caf\xC3\xA9 \xE2\x82\xAC"), std::string("caf\xE9 \x80"));
    EXPECT_FALSE(codepage::FromUtf8("ok \xCE\xA9").has_value());  // Greek capital omega
    EXPECT_FALSE(codepage::FromCodePoint(0x0085).has_value());    // a C1 control 1252 uses
    EXPECT_FALSE(codepage::FromCodePoint(0x20BD).has_value());
}

TEST(Codepage, MalformedUtf8IsRefused) {
    // In order: an overlong zero, a lone continuation byte, a cut three-byte sequence, a
    // surrogate, a value above U+10FFFF and a lead byte alone.
    for (const char* bad :
         {"\xC0\x80", "\x80", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3"}) {
        EXPECT_FALSE(codepage::FromUtf8(bad).has_value()) << bad;
    }
}
