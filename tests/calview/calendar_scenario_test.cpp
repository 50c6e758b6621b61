// The month calendar and the weekend days through the real program, headless, on fixture
// directories made by each test: the Show Event Calendar and Set Weekend Days commands from the
// menu and by number, what the day buttons draw, and the Weekend key left in vog.ini.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "events/event_record.h"
#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"

namespace {

using scenario::ReadText;
using RunResult = scenario::Transcript;
namespace fs = std::filesystem;

EventRecord Event(const char* notice, int month, int day, int year, int category, int priority) {
    return scenario::MakeEvent(notice, month, day, year, 0, category, priority);
}

// Runs the built program on a fresh directory holding an event file and vog.ini. Each test may
// rewrite the settings, then passes a script to Start and checks the transcript and the files left
// behind.
class CalendarRun : public testing::Test {
  protected:
    void SetUp() override {
        dir = scenario::FreshDirectory("vog-calview");
        // Nothing is due on 10 June 2026, so the program starts straight into its window.
        WriteEvents({
            Event("Birthday on the 3rd", 6, 3, 2026, 2, 2),
            Event("Court on the 3rd", 6, 3, 2026, 5, 5),
            Event("Rent every month", 0, 13, 0, 1, 1),
            Event("Car service", 6, 24, 2026, 10, 3),
        });
        // Opening the stream is enough to create an empty vog.sav.
        const std::ofstream oldEvents(dir / "vog.sav", std::ios::binary);
        Settings("AskForMonth=No\nWeekend=SU SA \n");
    }
    void TearDown() override {
        // After a failure the directory stays, so its files can be looked at.
        if (!HasFailure()) fs::remove_all(dir);
    }

    void WriteEvents(std::vector<EventRecord> records) const {
        scenario::WriteEventFile(dir / "vog.d8a", std::move(records));
    }
    // vog.ini: no notice message when nothing is due, the window stays; then `body`.
    void Settings(const std::string& body) const {
        // Replaces the whole file. A test that calls this again must repeat each key it needs, and
        // leaving one out is how the missing Weekend key is made.
        std::ofstream(dir / "vog.ini") << "[vog]\nNotice=NoNotice\nDisplay=Standard\n" << body;
    }
    std::string WeekendKey() const {
        std::istringstream in(ReadText(dir / "vog.ini"));
        for (std::string line; std::getline(in, line);) {
            // The value starts after the eight characters of the key. A key without a value gives
            // an empty string, while a missing key gives the marker text below, so the two cases
            // stay apart.
            if (line.starts_with("Weekend=")) return line.substr(8);
        }
        return "(no Weekend key)";
    }

    RunResult Start(const std::string& script) const {
        // The fixed time makes today 10 June 2026 in each run, whatever the real date is.
        return scenario::RunProgram(VOG_PROGRAM, dir, "2026-06-10 09:00", script);
    }

    fs::path dir;
};

TEST_F(CalendarRun, TheCalendarShowsTodaysMonthWithItsIcons) {
    const RunResult r = Start(
        "menu CM_SHOW_CALENDAR\nshow\nscreenshot \"" + (dir / "june.png").string() +
        "\"\npress NEXT_MONTH\nexpect caption \"July 2026\"\nshow\npress Cancel\nexpect none\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(R"(open DLG_MONTH "June 2026")")) << r.Text();
    EXPECT_TRUE(r.Has(R"(window DLG_MONTH "June 2026")"));
    EXPECT_TRUE(r.Has(R"(  3 ownerdraw drew "3" icon LAW)")) << r.Text();
    EXPECT_TRUE(r.Has(R"(  6 ownerdraw drew "6" color FF0000)"));
    EXPECT_TRUE(r.Has(R"(  10 ownerdraw drew "[10]")"));
    EXPECT_TRUE(r.Has(R"(  13 ownerdraw drew "13" color FF0000 icon BILL)"));
    EXPECT_TRUE(r.Has(R"(  24 ownerdraw drew "24" icon VEHICLE)"));
    EXPECT_TRUE(fs::exists(dir / "june.png"));
    // July: 1 July 2026 is a Wednesday; the monthly rent is on the 13th, a Monday.
    EXPECT_TRUE(r.Has(R"(window DLG_MONTH "July 2026")"));
    EXPECT_TRUE(r.Has(R"(  15 ownerdraw drew "13" icon BILL)")) << r.Text();
    EXPECT_TRUE(r.Has("close DLG_MONTH 0"));
    EXPECT_TRUE(r.Has("close DLG_MONTH 1"));
}

TEST_F(CalendarRun, AskForMonthOpensTheTypedMonthAndItsDayList) {
    Settings("AskForMonth=Yes\nWeekend=SU SA \n");
    const RunResult r = Start(
        "key F7\nexpect caption \"Search Options\"\ntype FIRST \"6\"\npress OK\n"
        "type THIRD \"2027\"\npress OK\nexpect caption \"June 2027\"\n"
        "click DAY15\nshow\npress 1\nexpect caption \"June 2027\"\npress Cancel\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    // The rent of every month falls on the 13th, a Sunday in June 2027 (cell 14).
    EXPECT_TRUE(r.Has(R"(open DLG_MONTH "June 2027")")) << r.Text();
    EXPECT_TRUE(r.Has(R"(  302 listbox lines=1 selected=-1)")) << r.Text();
    EXPECT_TRUE(r.Has(R"(    [0] "      13      Rent every month")")) << r.Text();
    EXPECT_TRUE(r.Has(R"(  998 button "Help" disabled)"));
}

TEST_F(CalendarRun, WeekendDaysConfirmedAreSavedAndDrawn) {
    const RunResult r = Start(
        "menu CM_WEEKEND_DAYS\nexpect caption \"Weekend Days\"\nclick SATURDAY\nclick "
        "SUNDAY\nclick TUESDAY\npress OK\n"
        "command CM_SHOW_CALENDAR\nshow\npress Cancel\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_EQ(WeekendKey(), "TU ");
    EXPECT_TRUE(r.Has(R"(  2 ownerdraw drew "2" color FF0000)")) << "Tuesday 2 June\n" << r.Text();
    EXPECT_TRUE(r.Has(R"(  6 ownerdraw drew "6")")) << "Saturday is a working day now";
}

TEST_F(CalendarRun, AllBoxesClearedSaveNoWeekendDay) {
    const RunResult r = Start(
        "menu CM_WEEKEND_DAYS\nclick SATURDAY\nclick SUNDAY\npress OK\ncommand "
        "CM_SHOW_CALENDAR\nshow\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_EQ(WeekendKey(), "");
    EXPECT_EQ(r.Text().find("color FF0000"), std::string::npos) << r.Text();
}

TEST_F(CalendarRun, WeekendDaysCancelledChangeNothing) {
    const std::string before = ReadText(dir / "vog.ini");
    const RunResult r = Start(
        "menu CM_WEEKEND_DAYS\nclick MONDAY\nclick SUNDAY\npress Cancel\ncommand "
        "CM_SHOW_CALENDAR\nshow\npress Cancel\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has("close DLG_WEEKEND 0")) << r.Text();
    EXPECT_EQ(ReadText(dir / "vog.ini"), before);
    EXPECT_TRUE(r.Has(R"(  7 ownerdraw drew "7" color FF0000)")) << r.Text();
    EXPECT_TRUE(r.Has(R"(  1 ownerdraw drew "1")"));
}

TEST_F(CalendarRun, AMissingWeekendKeyGivesNoWeekendDay) {
    Settings("AskForMonth=No\n");
    const RunResult r = Start("command CM_SHOW_CALENDAR\nshow\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(R"(  7 ownerdraw drew "7")")) << r.Text();
    EXPECT_EQ(r.Text().find("color FF0000"), std::string::npos);
}

}  // namespace

// Days a month lacks come on its last day, alike at start-up, in Check Date after Set System Date
// and in the calendar with its day list.
TEST_F(CalendarRun, ADayTheMonthLacksComesOnItsLastDayEverywhere) {
    WriteEvents({
        Event("Leap day birthday", 2, 29, 0, 2, 3),
        Event("End of the month", 0, 31, 0, 1, 2),
        Event("The 30th", 0, 30, 0, 8, 1),
    });
    const RunResult r = scenario::RunProgram(VOG_PROGRAM, dir, "2027-02-28 09:00",
                                             "show\npress 1\n"
                                             "menu 13\ntype 501 \"4\"\ntype 502 \"30\"\n"
                                             "type 503 \"2027\"\npress 1\n"
                                             "key F6\nshow\npress 1\n"
                                             "key F7\nshow\nclick 33\nshow\npress 1\n"
                                             "press Cancel\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    // 28 February 2027 at start-up: all three, each line with its stored fields.
    EXPECT_TRUE(r.Has(R"(  302 listbox lines=3 selected=-1)")) << r.Text();
    EXPECT_TRUE(r.Has(R"(    [0] "   2  29      Leap day birthday")"));
    // Check Date on 30 April 2027: the 31st and the 30th.
    EXPECT_TRUE(r.Has("close DLG_ENTERDATE 1"));
    EXPECT_TRUE(r.Has(R"(  302 listbox lines=2 selected=-1)")) << r.Text();
    EXPECT_TRUE(r.Has(R"(    [0] "      31      End of the month")"));
    EXPECT_TRUE(r.Has(R"(    [1] "      30      The 30th")"));
    // The calendar: the icon of the higher priority on the 30th, and both in its day list.
    EXPECT_TRUE(r.Has(R"(  33 ownerdraw drew "[30]" icon BILL)")) << r.Text();
    EXPECT_EQ(r.Count(R"(  302 listbox lines=2 selected=-1)"), 2) << r.Text();
    EXPECT_TRUE(r.Has(R"(    [0] "      31      End of the month")"));
}
