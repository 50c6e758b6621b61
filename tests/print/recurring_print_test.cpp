// The Weekly+ report and the tickler and Weekly+ sections of today's report, from real files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "recurring/tickler_record.h"
#include "recurring/weekly_record.h"
#include "tests/print/print_fixture.h"
#include "tests/scenario/recurring_files.h"

namespace print_test {
namespace {

// Weekdays count from Sunday as 0, so 2 is Tuesday and 5 is Friday.
constexpr int kTuesday = 2;
constexpr int kWednesday = 3;
constexpr int kFriday = 5;

TicklerRecord Tickler(const char* text, int weekday) {
    TicklerRecord t;
    t.SetText(text);
    t.weekday = static_cast<std::int16_t>(weekday);
    return t;
}

// The number in locationOrWeeks lands in one of two fields: location for a stationary event,
// movement for a moving one; the other keeps its default. With stationary true, 5 prints as "Last
// Week"; with it false, 3 prints as "3 Weeks".
WeeklyRecord Weekly(const char* notice, int year, int month, int day, int weekday, bool stationary,
                    int locationOrWeeks, bool early = false) {
    WeeklyRecord w;
    w.SetNotice(notice);
    // CalDate takes year, day, month, so day and month change places here: 2027, 1, 12 becomes
    // {2027, 12, 1}, the 12th of January.
    w.date = CalDate{static_cast<std::int16_t>(year), static_cast<std::int8_t>(day),
                     static_cast<std::int8_t>(month)};
    w.weekday = static_cast<std::int16_t>(weekday);
    w.kind = stationary ? recurring::kStationaryKind : recurring::kMovingKind;
    (stationary ? w.location : w.movement) = static_cast<std::int16_t>(locationOrWeeks);
    w.inUse = 1;
    w.appearsEarly = early ? 1 : 0;
    return w;
}

class RecurringPrint : public PrintScenario {
  protected:
    void Ticklers(const std::vector<TicklerRecord>& ticklers) const {
        scenario::WriteTicklerFile(dir / "vog.tic", ticklers);
    }
    void WeeklyFile(const std::vector<WeeklyRecord>& records) const {
        scenario::WriteWeeklyFile(dir / "vog.wee", records);
    }
};

TEST_F(RecurringPrint, TheWeeklyReportListsEveryRecordWithItsRule) {
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The records are not in date order, and the report must keep the order given here. Rent is
    // dated 4 January 2027, a Monday, but has weekday Wednesday: its row shows that the stored
    // weekday is printed, not one worked out from the date.
    WeeklyFile({Weekly("Team meeting", 2027, 1, 12, kTuesday, false, 3, true),
                Weekly("Book club", 2027, 1, 29, kFriday, true, 5),
                Weekly("Rent", 2027, 1, 4, kWednesday, true, 1)});
    const auto t = Run("command CM_PRINT_WEEKLY\n");
    EXPECT_TRUE(t.Has("note \"vog\" \"Processing Weekly+ File\"")) << t.Text();
    EXPECT_TRUE(t.Has("print \"Weekly+ Events\" pages=1")) << t.Text();
    const PdfText text = ReadPdf(pdf);
    ASSERT_EQ(text.pages.size(), 1u);
    // The heading has 14 characters: 40 - 14 / 2 = 33 spaces. Rows without an X end at the
    // weekday, since the text read back has no trailing blanks.
    const std::vector<std::string> expected = {
        std::string(33, ' ') + "Weekly+ Events",
        "",
        "Date      Notice                          Type        Jump/Move  Weekday  Early",
        "",
        "01/12/27  Team meeting                    Moving      3 Weeks    Tuesday    X",
        "01/29/27  Book club                       Stationary  Last Week  Friday",
        "01/04/27  Rent                            Stationary  First Week Wednesday",
    };
    EXPECT_EQ(text.pages[0], expected);
}

TEST_F(RecurringPrint, TodaysReportHasTodaysTicklersAndWeeklyEvents) {
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    Ticklers({Tickler("Water the plants", kTuesday), Tickler("Bins out", kFriday)});
    // The run's today is Tuesday 22 December 2026. The cleaner's event is a day ahead and is
    // listed because it appears early; the January event lacks that flag and must stay out.
    WeeklyFile({Weekly("Board meeting", 2026, 12, 22, kTuesday, true, 4),
                Weekly("Pay the cleaner", 2026, 12, 23, kWednesday, false, 2, true),
                Weekly("Next month", 2027, 1, 26, kTuesday, true, 4)});
    // The start-up lists today's ticklers and Weekly+ events first.
    const auto t = Run("press 2\npress OK\ncommand CM_PRINT_TODAY\n");
    EXPECT_TRUE(t.Has("print \"Today's Events\" pages=1")) << t.Text();
    const PdfText text = ReadPdf(pdf);
    ASSERT_EQ(text.pages.size(), 1u);
    // Both event headings print even with no events below them. The tickler heading has 26
    // characters, hence 40 - 13 = 27 spaces.
    const std::vector<std::string> expected = {
        std::string(33, ' ') + "Today's Events",
        "",
        "",
        "",
        "",
        "",
        "",
        std::string(33, ' ') + "Pending Events",
        "",
        "",
        "",
        "",
        std::string(27, ' ') + "Tickler Events For Tuesday",
        "",
        "         Water the plants",
        "",
        "",
        "",
        std::string(33, ' ') + "Weekly+ Events",
        "",
        "         Tuesday    Board meeting",
        "         Wednesday  Pay the cleaner",
    };
    EXPECT_EQ(text.pages[0], expected);
}

// Only the transcript is checked, so this test needs no pdftotext and has no skip.
TEST_F(RecurringPrint, ATicklerAloneIsEnoughToPrintToday) {
    Ticklers({Tickler("Water the plants", kTuesday)});
    // With no Weekly+ events to list, the script has no second box to answer with OK.
    const auto t = Run("press 2\ncommand CM_PRINT_TODAY\n");
    EXPECT_TRUE(t.Has("print \"Today's Events\" pages=1")) << t.Text();
}

}  // namespace
}  // namespace print_test
