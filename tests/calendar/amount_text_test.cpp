/*
 * Checks how amounts are written and read under different regional settings. Each test installs
 * settings through Use, calls the functions, and the fixture restores the defaults afterwards,
 * because the settings are shared by the whole process.
 */
#include "calendar/amount_text.h"

#include <gtest/gtest.h>

#include "calendar/regional.h"

namespace {

class AmountTextTest : public testing::Test {
  protected:
    void TearDown() override { calendar::ResetRegionalSettings(); }
    static void Use(char decimal, int digits, char symbol = '$') {
        RegionalSettings s;
        s.decimalChar = decimal;
        s.currencyDigits = digits;
        s.currencySymbol = symbol;
        calendar::SetRegionalSettings(s);
    }
};

TEST_F(AmountTextTest, ZeroAmountFollowsDigitsAndDecimal) {
    Use(',', 3);
    EXPECT_EQ(ZeroAmountText(), "0,000");
    Use('.', 2);
    EXPECT_EQ(ZeroAmountText(), "0.00");
    Use('.', 0);
    // With no digits the decimal character still stays.
    EXPECT_EQ(ZeroAmountText(), "0.");
}

TEST_F(AmountTextTest, ParseReplacesTheDecimalCharacter) {
    Use(',', 2);
    EXPECT_DOUBLE_EQ(ParseAmount("12,50"), 12.5);
    // Leading spaces are skipped and reading stops at the first character that cannot belong to
    // the number.
    EXPECT_DOUBLE_EQ(ParseAmount("  7,25 per hour"), 7.25);
    EXPECT_DOUBLE_EQ(ParseAmount("-3,5"), -3.5);
    EXPECT_DOUBLE_EQ(ParseAmount("abc"), 0.0);
    EXPECT_DOUBLE_EQ(ParseAmount(""), 0.0);
    Use('.', 2);
    EXPECT_DOUBLE_EQ(ParseAmount("45.5"), 45.5);
    EXPECT_DOUBLE_EQ(ParseAmount("+8"), 8.0);
}

TEST_F(AmountTextTest, AmountTextAlwaysTwoDecimalsAndAPoint) {
    Use(',', 3, 'F');
    EXPECT_EQ(AmountText(12.5), " F12.50");
    Use('.', 0, '$');
    // Neither the digit count of 0 nor a decimal comma changes this format; the value is rounded,
    // 1234.567 to 1234.57.
    EXPECT_EQ(AmountText(1234.567), " $1234.57");
    EXPECT_EQ(AmountText(0.0), " $0.00");
    EXPECT_EQ(AmountText(-2.5), " $-2.50");
}

}  // namespace

// Infinities and not-a-numbers are no amounts: a rate of "inf" would bill " $inf".
TEST_F(AmountTextTest, ParseRefusesInfinityAndNotANumber) {
    // "1e999" spells a number but overflows a double to infinity, so it gives 0 too, while the
    // exponent in "1e3" is accepted.
    Use('.', 2);
    for (const char* text : {"inf", "INF", "-inf", "infinity", "nan", "NaN", "-nan", "nan(1)",
                             "  inf", "+inf", "1e999", "-1e999"}) {
        EXPECT_EQ(ParseAmount(text), 0.0) << text;
    }
    EXPECT_DOUBLE_EQ(ParseAmount("1e3"), 1000.0);
}
