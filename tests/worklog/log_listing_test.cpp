// The lines of the computer and work log lists: right-aligned hours, the carry into the total,
// the comment column, the total lines and the bill in single precision.
#include "worklog/log_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/regional.h"

namespace {

using namespace worklog;

// LogListing takes stamps one at a time, returns the text line for each, and keeps the open log-on
// and the running total between calls, so the order of the Add calls decides the hours. The tests
// feed it stretches built by At, whose arguments start with the day because most cases stay in
// March 2024. The total then goes to ComputerTotalLine or WorkTotalLine, which read the regional
// settings that the whole process shares.
LogStamp At(int day, int hour, int minute, std::int16_t kind, int month = 3, int year = 2024) {
    return LogStamp{CalDate{static_cast<std::int16_t>(year), static_cast<std::int8_t>(day),
                            static_cast<std::int8_t>(month)},
                    ClockTime{static_cast<std::uint8_t>(minute), static_cast<std::uint8_t>(hour)},
                    kind};
}

// The regional settings outlive a test, so they are reset on both sides: before, for a known
// start, and after, so that the comma and euro settings of the bill test do not reach later tests.
class Listing : public testing::Test {
  protected:
    void SetUp() override { calendar::ResetRegionalSettings(); }
    void TearDown() override { calendar::ResetRegionalSettings(); }
};

// Hours are right-aligned in five places before the minutes. From 28 February 20:00 to 1 March
// 6:00 in 2024 is 24 hours to the 29th and ten more, hence 34:00.
TEST_F(Listing, StretchesRightAlignTheirHours) {
    struct Case {
        LogStamp on, off;
        std::string elapsed;
    };
    const std::vector<Case> cases{
        {At(14, 8, 0, kLogOn), At(14, 8, 59, kLogOff), "    0:59"},
        {At(14, 8, 0, kLogOn), At(14, 18, 0, kLogOff), "   10:00"},
        {At(14, 20, 0, kLogOn), At(15, 6, 0, kLogOff), "   10:00"},  // past midnight
        // Month and year ends count the days the calendar has, not 30-day months.
        {At(31, 20, 0, kLogOn), At(1, 6, 0, kLogOff, 4), "   10:00"},
        {At(28, 20, 0, kLogOn, 2), At(1, 6, 0, kLogOff, 3), "   34:00"},  // 2024 has 29 February
        {At(31, 22, 0, kLogOn, 12), At(1, 1, 30, kLogOff, 1, 2025), "    3:30"},
        {At(1, 9, 0, kLogOn), At(6, 10, 5, kLogOff), "  121:05"},  // left open for days
    };
    for (const Case& c : cases) {
        // A new listing for each case keeps an open log-on or a total from the case before out of
        // the result.
        LogListing list(LogListing::Kind::Computer);
        list.Add(c.on);
        const std::string line = *list.Add(c.off);
        EXPECT_TRUE(line.ends_with("Log off  " + c.elapsed)) << line;
    }
    // Five digits fill the column and six widen it; the hours are not cut, and the minutes keep
    // their leading zero.
    EXPECT_EQ(ElapsedText({12345, 7}), "12345:07");
    EXPECT_EQ(ElapsedText({123456, 7}), "123456:07");
}

TEST_F(Listing, AComputerLineHoldsDateTimeAndAction) {
    LogListing list(LogListing::Kind::Computer);
    EXPECT_EQ(*list.Add(At(14, 9, 0, kLogOn)), "03/14/24   9:00 AM    Log on   ");
    EXPECT_EQ(*list.Add(At(14, 11, 30, kLogOff)), "03/14/24  11:30 AM    Log off      2:30");
    EXPECT_FALSE(list.Add(LogStamp{}).has_value()) << "an empty record has no line";
}

// The log-off at 11:00 is timed from 8:00, not from the forced log-on at 9:00, so it shows 3:00.
// The stray log-off ends after the action column, without a 0:00.
TEST_F(Listing, OnlyTheFirstLogOnOpensAStretchAndAStrayLogOffCountsNothing) {
    LogListing list(LogListing::Kind::Computer);
    EXPECT_TRUE(list.Add(At(14, 10, 0, kLogOff))->ends_with("Log off  ")) << "no open log-on";
    list.Add(At(14, 8, 0, kLogOn));
    list.Add(At(14, 9, 0, kLogOn));  // forced second log-on
    EXPECT_TRUE(list.Add(At(14, 11, 0, kLogOff))->ends_with("    3:00"));
    list.Add(At(14, 12, 0, kLogOn));  // left open: nothing added
    EXPECT_EQ(list.Total(), (HoursMinutes{3, 0}));
}

// Three stretches of 40 minutes make 120 minutes, which must read 2:00 and not 0:120 or 1:60. The
// total line does not pad its hours.
TEST_F(Listing, MinutesCarryIntoTheTotal) {
    LogListing list(LogListing::Kind::Computer);
    for (int hour : {8, 10, 12}) {
        list.Add(At(14, hour, 0, kLogOn));
        list.Add(At(14, hour, 40, kLogOff));
    }
    EXPECT_EQ(list.Total(), (HoursMinutes{2, 0}));
    EXPECT_EQ(ComputerTotalLine(list.Total()), "Total Computer Time - 2:00");
    EXPECT_EQ(ComputerTotalLine({}), "Total Computer Time - 0:00");
}

// A negative stretch counts as zero but still closes the log-on. Had 11:00 stayed open, the
// log-off at 12:15 would add 1:15 instead of 0:15.
TEST_F(Listing, ALogOffStampedBeforeItsLogOnClosesItWithNoTime) {
    LogListing list(LogListing::Kind::Computer);
    list.Add(At(14, 11, 0, kLogOn));
    EXPECT_TRUE(list.Add(At(14, 9, 30, kLogOff))->ends_with("    0:00"));
    list.Add(At(14, 12, 0, kLogOn));
    list.Add(At(14, 12, 15, kLogOff));
    EXPECT_EQ(list.Total(), (HoursMinutes{0, 15}));
}

// The task is padded to fifteen places and followed by two spaces. A log-off leaves the column
// blank even when it is given a text, which keeps the hours in line.
TEST_F(Listing, TheCommentColumnIsFifteenCharacters) {
    LogListing list(LogListing::Kind::Work);
    EXPECT_EQ(*list.Add(At(14, 9, 0, kLogOn), "Design"),
              "03/14/24   9:00 AM    Log on   Design           ");
    EXPECT_EQ(*list.Add(At(14, 10, 0, kLogOff), "ignored"),
              "03/14/24  10:00 AM    Log off  " + std::string(15 + 2, ' ') + "    1:00");
    EXPECT_EQ(*list.Add(At(14, 10, 0, kLogOn), "Fifteen chars!!"),
              "03/14/24  10:00 AM    Log on   Fifteen chars!!  ");
}

// The rate is printed exactly as typed, while a text that is no number, or an empty one, counts as
// zero in the amount.
TEST_F(Listing, TheBillFollowsTheRateTextAndTheRegionalForms) {
    EXPECT_EQ(WorkTotalLine({2, 30}, "20.00"), "Total - 2:30 hours at $20.00 is $50.00");
    EXPECT_EQ(WorkTotalLine({0, 0}, "0.00"), "Total - 0:00 hours at $0.00 is $0.00");
    EXPECT_EQ(WorkTotalLine({2, 30}, ""), "Total - 2:30 hours at $ is $0.00");
    EXPECT_EQ(WorkTotalLine({1, 0}, "abc"), "Total - 1:00 hours at $abc is $0.00");

    RegionalSettings comma;
    comma.decimalChar = ',';
    comma.timeSeparator = '.';
    comma.currencySymbol = '\x80';  // the euro sign in Windows-1252
    calendar::SetRegionalSettings(comma);
    EXPECT_FLOAT_EQ(BilledAmount({1, 0}, "12,50"), 12.5F);
    // The literal is split because a hex escape takes in the hex digits that follow it: \x80
    // directly before 12 would be read as one longer escape. The amount keeps its point even when
    // the decimal character is a comma.
    EXPECT_EQ(WorkTotalLine({2, 0}, "12,50"),
              "Total - 2.00 hours at \x80"
              "12,50 is \x80"
              "25.00");
    EXPECT_EQ(ComputerTotalLine({0, 5}), "Total Computer Time - 0.05");
}

TEST_F(Listing, TheAmountIsComputedInSinglePrecisionInItsOrder) {
    // 1000 hours at 0.10: single precision gives 5999.9995 * ... ; the order is fixed.
    const float rate = 0.1F;
    // The minutes are added up first (60001) and multiplied by the rate per minute. The comparison
    // is exact, so regrouping the terms in BilledAmount can break it through rounding alone.
    const float expected = (1000.0F * 60.0F + 1.0F) * (rate / 60.0F);
    EXPECT_EQ(BilledAmount({1000, 1}, "0.1"), expected);
    const double inDouble = (1000.0 * 60.0 + 1.0) * (0.1 / 60.0);
    EXPECT_NE(static_cast<double>(BilledAmount({1000, 1}, "0.1")), inDouble);
}

}  // namespace
