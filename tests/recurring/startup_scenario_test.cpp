// The start-up order through the real program: the due-event list, then today's ticklers, then
// today's Weekly+ events, with the notice option on and off; Check Date running them again.
#include <gtest/gtest.h>

#include <optional>

#include "tests/recurring/recurring_fixture.h"

namespace {

using namespace recurring_test;

constexpr char kDueList[] = R"(open DLG_MULTIDATES "Current and Pending Events")";
constexpr char kTicklerList[] = R"(open DLG_LISTTICKLER "Today's Ticklers")";
constexpr char kWeeklyList[] = R"(open DLG_MULTIMONTHLY "Current Weekly+ Events")";
constexpr char kNoEvents[] =
    R"(msgbox "Date Vog" "No Events Were Located For\r\nDecember 22, 2026" OK information)";
constexpr char kNoTicklers[] = R"(msgbox "Date Vog" "No Tickler Events Located" OK information)";
constexpr char kPrintQuestion[] = R"(msgbox "Date Vog" "Print Events && Ticklers" Yes/No question)";

constexpr int kMon = 1, kTue = 2, kWed = 3, kThu = 4;

TEST_F(RecurringRun, StartUpShowsDueEventsThenTicklersThenWeekly) {
    for (bool notice : {true, false}) {
        Settings(notice);
        Events({scenario::MakeEvent("Dentist", 12, 22, 2026)});
        WriteTicklers({Tickler("Water the plants", kTue), Tickler("Bins out", kThu),
                       Tickler("Call mother", kTue)});
        // Due today, due tomorrow and early, and one left far behind.
        WriteWeekly({Weekly("Board meeting", 2026, 12, 22, kTue, true, 4),
                     Weekly("Pay the cleaner", 2026, 12, 23, kWed, false, 2, true),
                     Weekly("Old report", 2024, 3, 4, kMon, true, 1)});
        const scenario::Transcript t =
            Run("expect caption \"Current and Pending Events\"\n"
                "press OK\n"
                "expect line LIST \"Tuesday    Water the plants\"\n"
                "expect line LIST \"Tuesday    Call mother\"\n"
                "press 2\n"
                "expect line LIST \"Tuesday    Board meeting\"\n"
                "expect line LIST \"Wednesday  Pay the cleaner\"\n"
                "show\n"
                "press OK\n"
                "expect none\n");
        ASSERT_EQ(t.code, 0) << t.Text();
        const int due = IndexOf(t, kDueList);
        const int ticklers = IndexOf(t, kTicklerList);
        const int weekly = IndexOf(t, kWeeklyList);
        EXPECT_TRUE(due >= 0 && due < ticklers && ticklers < weekly) << t.Text();
        EXPECT_TRUE(t.Has("close DLG_LISTTICKLER 0")) << t.Text();
        EXPECT_TRUE(t.Has("close DLG_MULTIMONTHLY 1")) << t.Text();
        EXPECT_TRUE(t.Has("    [1] \"Wednesday  Pay the cleaner\"")) << t.Text();
        EXPECT_FALSE(t.Has(kNoTicklers)) << t.Text();
        EXPECT_EQ(t.Starting("msgbox").size(), 0U) << t.Text();
        // The passed event was moved on to its first occurrence from today and written back.
        const auto records = WeeklyRecords();
        ASSERT_EQ(records.size(), 4U);
        EXPECT_EQ(records[3].date, (CalDate{2027, 4, 1})) << notice;  // the first Monday of 2027
        EXPECT_EQ(records[1].date, (CalDate{2026, 22, 12}));
        EXPECT_EQ(records[2].date, (CalDate{2026, 23, 12}));
    }
}

// With nothing for today the lists never open; the notice option decides whether the user is told.
TEST_F(RecurringRun, NothingForTodayWithNoticeOnAndOff) {
    WriteTicklers({Tickler("Bins out", kThu)});
    WriteWeekly({Weekly("Board meeting", 2027, 1, 26, kTue, true, 4)});
    for (bool missingTicklerFile : {false, true}) {
        if (missingTicklerFile) fs::remove(home / "vog.tic");
        for (bool notice : {true, false}) {
            Settings(notice);
            const scenario::Transcript t = Run(std::nullopt);
            ASSERT_EQ(t.code, 0) << t.Text();
            EXPECT_FALSE(t.Has(kTicklerList)) << t.Text();
            EXPECT_FALSE(t.Has(kWeeklyList)) << t.Text();
            EXPECT_EQ(t.Has(kNoEvents), notice) << t.Text();
            EXPECT_EQ(t.Has(kNoTicklers), notice) << t.Text();
            EXPECT_EQ(t.Starting("msgbox").size(), notice ? 2U : 0U) << t.Text();
            if (notice) {
                EXPECT_LT(IndexOf(t, kNoEvents), IndexOf(t, kNoTicklers)) << t.Text();
            }
        }
    }
}

// Ticklers alone are enough for the offer to print today's reminders.
TEST_F(RecurringRun, TodaysTicklersLeadToThePrintOffer) {
    Settings(false, true);
    WriteTicklers({Tickler("Water the plants", kTue)});
    const scenario::Transcript t = Run("press 2\nexpect text \"Print Events\"\npress No\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_GT(IndexOf(t, kPrintQuestion), IndexOf(t, "close DLG_LISTTICKLER 0")) << t.Text();
}

// An event that the start-up catch-up moves onto today is not listed by that check; Check Date
// (F6) lists it, after the due list and today's ticklers again.
TEST_F(RecurringRun, CheckDateRunsTheChecksAgain) {
    WriteTicklers({Tickler("Water the plants", kTue)});
    WriteWeekly({Weekly("Fourth Tuesday", 2026, 11, 24, kTue, true, 4)});
    const scenario::Transcript t =
        Run("press 2\n"
            "expect none\n"
            "key F6\n"
            "expect caption \"Today's Ticklers\"\n"
            "press 2\n"
            "expect line LIST \"Tuesday    Fourth Tuesday\"\n"
            "press OK\n"
            "expect none\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_EQ(t.Count(kTicklerList), 2) << t.Text();
    EXPECT_EQ(t.Count(kWeeklyList), 1) << t.Text();
    EXPECT_GT(IndexOf(t, kWeeklyList), IndexOf(t, "close DLG_LISTTICKLER 0")) << t.Text();
    EXPECT_EQ(WeeklyRecords()[1].date, (CalDate{2026, 22, 12}));
}

}  // namespace
