// The fixed-text field every record shares: what it keeps in memory, what it stores and how it
// reads back stored bytes, damaged ones included.
#include "records/fixed_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

namespace {

using Field = records::FixedText<6>;  // 5 characters and a zero byte

TEST(FixedText, KeepsWhatFitsAndEndsInZeros) {
    Field field;
    EXPECT_TRUE(field.Empty());
    field.Set("abcdefgh");
    EXPECT_EQ(field.View(), "abcde");
    EXPECT_EQ(field.chars.back(), '\0');
    field.Set("xyz1234", 2);
    EXPECT_EQ(field.View(), "xy");
    EXPECT_EQ(field.chars[2], '\0');  // nothing of the longer text before it is left over
    field.Clear();
    EXPECT_TRUE(field.Empty());
}

TEST(FixedText, StoresTheTextThenZerosAndReadsItBack) {
    std::array<std::uint8_t, 10> bytes{};
    bytes.fill(0xEE);
    Field field;
    field.Set("ab");
    field.Encode(bytes, 2);
    const std::array<std::uint8_t, 10> expected = {0xEE, 0xEE, 'a', 'b', 0, 0, 0, 0, 0xEE, 0xEE};
    EXPECT_EQ(bytes, expected) << "the field's six bytes and nothing beside them";
    EXPECT_EQ(Field::Decode(bytes, 2), field);
}

TEST(FixedText, DamagedBytesReadUpToTheFieldsEnd) {
    std::array<std::uint8_t, 8> bytes{};
    bytes.fill('z');  // no zero byte anywhere
    EXPECT_EQ(Field::Decode(bytes, 1).View(), "zzzzz");
    bytes[3] = 0;
    EXPECT_EQ(Field::Decode(bytes, 1).View(), "zz");
    // Characters after a zero byte are not kept.
    const Field decoded = Field::Decode(bytes, 1);
    EXPECT_EQ(decoded.chars[3], '\0');
}

}  // namespace
