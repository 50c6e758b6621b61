/*
 * Checks the calendar arithmetic and the process-wide clock that is set, advanced and read through
 * free functions. The CivilTime cases work on values alone, while the Clock cases switch the
 * shared clock between real and virtual and so go through a fixture that puts it back. Times are
 * compared as the text that Text builds, so one comparison covers the whole date, the time of day
 * and the weekday.
 */
#include "platform/system/clock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/system/civil_time.h"

namespace clk = platform::clock;
namespace civil = platform::clock::civil;

namespace {

// Left-pads with zeros: 7 at width 2 gives "07", and a longer number is kept whole, never cut. The
// width test comes before the subtraction because the unsigned difference would otherwise wrap to
// a huge count.
std::string Padded(int value, std::size_t width) {
    std::string text = std::to_string(value);
    return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

// "YYYY-MM-DD HH:MM:SS.mmm wN", N the weekday.
std::string Text(const clk::LocalTime& t) {
    return Padded(t.year, 4) + "-" + Padded(t.month, 2) + "-" + Padded(t.day, 2) + " " +
           Padded(t.hour, 2) + ":" + Padded(t.minute, 2) + ":" + Padded(t.second, 2) + "." +
           Padded(t.millisecond, 3) + " w" + std::to_string(t.weekday);
}

class Clock : public ::testing::Test {
  protected:
    // Runs even when an ASSERT ends a test early, so the next test does not inherit a virtual
    // clock.
    void TearDown() override { clk::Reset(); }
};

}  // namespace

TEST(CivilTime, ParsesTheStartFormatAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        const char* parsed;  // null: refused
    };
    // Seconds may be absent and then read as 0, but each field that is present needs its full
    // width, and nothing may follow the last one. 29 February passes in 2024 and fails in 2023.
    for (const Case c : {
             Case{"2024-03-14 09:00", "2024-03-14 09:00:00.000 w4"},
             Case{"2024-03-14 23:59:59", "2024-03-14 23:59:59.000 w4"},
             Case{"2024-02-29 00:00", "2024-02-29 00:00:00.000 w4"},
             Case{"2000-01-01 12:30:05", "2000-01-01 12:30:05.000 w6"},
             Case{"2023-02-29 00:00", nullptr},
             Case{"2024-13-01 00:00", nullptr},
             Case{"2024-04-31 00:00", nullptr},
             Case{"2024-03-14 24:00", nullptr},
             Case{"2024-03-14 09:60", nullptr},
             Case{"2024-03-14 09:00:60", nullptr},
             Case{"2024-03-14 9:00", nullptr},
             Case{"2024-03-14T09:00", nullptr},
             Case{"2024-03-14 09:00 ", nullptr},
             Case{"2024-03-14 09:00:5", nullptr},
             Case{"tomorrow", nullptr},
             Case{"", nullptr},
         }) {
        const auto t = civil::Parse(c.text);
        // Both sides turn a refusal into the same word, because a null pointer must not reach a
        // string comparison.
        EXPECT_EQ(t ? Text(*t) : std::string("refused"), c.parsed ? c.parsed : "refused") << c.text;
    }
}

TEST(CivilTime, EveryDayRoundTripsAndWeekdaysRunOn) {
    // The range covers two full 400-year Gregorian cycles, with leap centuries such as 2000 and
    // common ones such as 1900. Days before 1970 are negative, so rounding below zero is exercised
    // too.
    const std::int64_t first = civil::DaysFromCivil(1600, 1, 1);
    const std::int64_t last = civil::DaysFromCivil(2400, 12, 31);
    // The starting weekday comes from the code under test, so the loop proves only that weekdays
    // follow one another. The Thursday check on day 0 at the end ties them to the real calendar.
    int weekday = civil::FromMs(first * civil::kMsPerDay).weekday;
    for (std::int64_t day = first; day <= last; ++day) {
        const clk::LocalTime t = civil::FromMs(day * civil::kMsPerDay);
        ASSERT_TRUE(civil::IsValid(t)) << day;
        ASSERT_EQ(civil::DaysFromCivil(t.year, t.month, t.day), day);
        ASSERT_EQ(t.weekday, weekday) << Text(t);
        weekday = (weekday + 1) % 7;
    }
    EXPECT_EQ(civil::DaysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(civil::FromMs(0).weekday, 4);  // a Thursday
}

TEST_F(Clock, AVirtualClockStandsStillAndMovesOnlyThroughAdvance) {
    ASSERT_TRUE(clk::Init(std::string_view("2024-02-28 23:59:30")));
    EXPECT_TRUE(clk::IsVirtual());
    const std::int64_t start = clk::NowMs();
    EXPECT_EQ(Text(clk::Now()), "2024-02-28 23:59:30.000 w3");
    EXPECT_EQ(clk::NowMs(), start);

    // A minute from 23:59:30 crosses midnight into the leap day; the next step, a day and 250 ms,
    // crosses from there into March.
    clk::Advance(60'000);
    EXPECT_EQ(Text(clk::Now()), "2024-02-29 00:00:30.000 w4");
    EXPECT_EQ(clk::NowMs(), start + 60'000);
    clk::Advance(86'400'000LL + 250);
    EXPECT_EQ(Text(clk::Now()), "2024-03-01 00:00:30.250 w5");
    clk::Advance(-5000);  // time never runs back
    EXPECT_EQ(clk::NowMs(), start + 60'000 + 86'400'000LL + 250);
}

TEST_F(Clock, SetMovesTheVirtualDateButNotItsMonotonicScale) {
    ASSERT_TRUE(clk::Init(std::string_view("2024-03-14 09:00")));
    clk::Advance(1000);
    const std::int64_t before = clk::NowMs();
    // The weekday is left at 0 here, yet the clock reads back 5, a Friday, so it follows from the
    // date and not from the caller's field.
    clk::LocalTime target{1999, 12, 31, 23, 59, 0, 0, 0};
    EXPECT_TRUE(clk::Set(target));
    EXPECT_EQ(Text(clk::Now()), "1999-12-31 23:59:00.000 w5");
    // The date has jumped back by more than 24 years, but intervals measured with NowMs must not
    // notice.
    EXPECT_EQ(clk::NowMs(), before);
    clk::Advance(60'000);
    EXPECT_EQ(Text(clk::Now()), "2000-01-01 00:00:00.000 w6");

    // 30 February is refused as a whole, and the clock keeps the date it had.
    target.month = 2, target.day = 30;
    EXPECT_FALSE(clk::Set(target));
    EXPECT_EQ(Text(clk::Now()), "2000-01-01 00:00:00.000 w6");
}

TEST_F(Clock, ABadStartTextIsReportedAndTheClockStaysReal) {
    // Capturing has to start before Init, which writes its complaint while it runs.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(clk::Init(std::string_view("2024-3-14 9:00")));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(clk::IsVirtual());
    EXPECT_NE(err.find("VOG_CLOCK \"2024-3-14 9:00\""), std::string::npos) << err;
    // One newline means the complaint is a single line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
}

TEST_F(Clock, InitReadsTheEnvironmentAndResetGoesBackToReal) {
    setenv("VOG_CLOCK", "2030-06-01 08:15", 1);
    EXPECT_TRUE(clk::Init());
    // Removed before the checks, so that the second Init below finds no variable.
    unsetenv("VOG_CLOCK");
    EXPECT_EQ(Text(clk::Now()), "2030-06-01 08:15:00.000 w6");
    clk::Reset();
    EXPECT_FALSE(clk::IsVirtual());
    EXPECT_TRUE(clk::Init());  // no VOG_CLOCK: the real clock
    EXPECT_FALSE(clk::IsVirtual());
}

TEST_F(Clock, AVirtualClockThatRunsOnFollowsRealTime) {
    ASSERT_TRUE(clk::Init(std::string_view("2024-03-14 09:00")));
    clk::SetVirtualRunsOn(true);
    const std::int64_t start = clk::NowMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Only a lower bound is checked, since a sleep may last longer than asked. Once running on is
    // switched off, the reading must stay exactly equal.
    EXPECT_GE(clk::NowMs() - start, 20);
    clk::SetVirtualRunsOn(false);
    const std::int64_t stopped = clk::NowMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(clk::NowMs(), stopped);
}

TEST_F(Clock, TheRealClockRefusesToBeSetWithoutPrivilege) {
    ASSERT_TRUE(clk::Init(std::nullopt));
    const clk::LocalTime now = clk::Now();
    EXPECT_TRUE(civil::IsValid(now)) << Text(now);
    clk::LocalTime bad = now;
    // An invalid date is refused whatever the privilege, so this check stands before the skip for
    // root.
    bad.month = 13;
    EXPECT_FALSE(clk::Set(bad));
    // Setting the real clock with privilege would change this machine's time, so only the
    // refusal is tested.
    if (geteuid() == 0) GTEST_SKIP() << "running as root";
    EXPECT_FALSE(clk::Set(now));
}
