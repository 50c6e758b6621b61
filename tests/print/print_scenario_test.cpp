// The reports through the real program: the printed PDF read back as text, page breaks, the
// today's report's sections, cancelling from the cancel box, and the start-up print offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/print/print_fixture.h"

namespace print_test {
namespace {

using scenario::MakeEvent;

// Builds events whose number in the text tells which record a printed line came from. Days stay
// within 1 to 28, so each date exists in its month: event 62 has i = 61, which gives month 1 + 61
// % 12 = 2 and day 1 + 61 % 28 = 6.
std::vector<EventRecord> ManyEvents(int count) {
    std::vector<EventRecord> events;
    events.reserve(count);
    for (int i = 0; i < count; ++i) {
        events.push_back(MakeEvent(("Event number " + std::to_string(i + 1)).c_str(), 1 + i % 12,
                                   1 + i % 28, 2027));
    }
    return events;
}

TEST_F(PrintScenario, AllEventsPrintHeadingColumnsAndEveryLine) {
    // ReadPdf returns no pages when pdftotext cannot run, so without this skip a missing tool
    // would look like a printing failure.
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    scenario::WriteEventFile(
        dir / "vog.d8a",
        {MakeEvent("Dentist", 3, 7, 2027, 5), MakeEvent("Rent", 0, 15, 2027),
         MakeEvent("Anniversary", 6, 2, 0, 14), MakeEvent("New Year", 1, 1, 2027)});
    const auto t = Run("command CM_PRINT_ALL_EVENTS\n");
    EXPECT_TRUE(t.Has("note \"vog\" \"Processing Event File\"")) << t.Text();
    EXPECT_TRUE(t.Has("note closed"));
    EXPECT_TRUE(t.Has("open DLG_PRINTERBOX \"Date Vog\""));
    EXPECT_TRUE(t.Has("print \"All Vog Events\" pages=1")) << t.Text();
    ASSERT_TRUE(fs::exists(pdf));
    const PdfText text = ReadPdf(pdf);
    // The page is indexed below, so a wrong page count must stop the test.
    ASSERT_EQ(text.pages.size(), 1u);
    // Sort By Date is off: record order. "??" for the month 0 and the year 0.
    const std::vector<std::string> recordOrder = {
        std::string(35, ' ') + "All Events",       "",
        "         Mh/Dy/Yr  Early   Event",        "",
        "         03/07/27    5     Dentist",      "         ?\?/15/27    0     Rent",
        "         06/02/?\?    14    Anniversary", "         01/01/27    0     New Year",
    };
    // Comparing the whole page also fixes the blank lines and the columns. The expected text
    // writes ?\? because two question marks before a slash form a trigraph, which older C++ reads
    // as a backslash.
    EXPECT_EQ(text.pages[0], recordOrder);
    // Nothing but the finished document is left in the directory.
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_FALSE(entry.path().filename().string().ends_with(".part")) << entry.path();
    }

    // Sorted by date, the events come in date order.
    Settings("SortByDate=Yes\n");
    // This run prints to the same path, so the PDF read next replaces the one in record order.
    Run("command CM_PRINT_ALL_EVENTS\n");
    const PdfText sorted = ReadPdf(pdf);
    ASSERT_EQ(sorted.pages.size(), 1u);
    const auto& lines = sorted.pages[0];
    // Gives the index of the first line that ends with the notice, or lines.size() when there is
    // none. A missing "New Year" therefore fails the comparison below instead of passing as an
    // early line.
    const auto at = [&](const std::string& notice) {
        return std::ranges::find_if(lines,
                                    [&](const std::string& l) { return l.ends_with(notice); }) -
               lines.begin();
    };
    EXPECT_LT(at("New Year"), at("Dentist"));
}

TEST_F(PrintScenario, ColumnHeadersFollowTheRegionalDateOrder) {
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    scenario::WriteEventFile(dir / "vog.d8a", {MakeEvent("Gifts", 12, 25, 2027, 3)});
    struct Case {
        const char* intl;
        const char* header;
        const char* line;
    };
    // iDate picks the order of day, month and year, and sDate the separator, in the heading and in
    // the event lines alike. The year is printed with two digits although the short date format
    // asks for four: 2027 becomes 27.
    const Case cases[] = {
        {"iDate=1\nsDate=.\nsShortDate=dd.MM.yyyy\n", "         Dy.Mh.Yr  Early   Event",
         "         25.12.27    3     Gifts"},
        {"iDate=2\nsDate=-\nsShortDate=yyyy-MM-dd\n", "         Yr-Mh-Dy  Early   Event",
         "         27-12-25    3     Gifts"},
        {"iDate=0\nsDate=/\nsShortDate=M/d/yyyy\n", "         Mh/Dy/Yr  Early   Event",
         "         12/25/27    3     Gifts"},
    };
    for (const Case& c : cases) {
        // Regional writes win.ini anew but repeats the remembered device line, so the output still
        // goes to the test's PDF.
        Regional(c.intl);
        const auto t = Run("command CM_PRINT_ALL_EVENTS\n");
        // Stops at a failed run, since the PDF of the case before may still be there and would be
        // read in its place.
        ASSERT_TRUE(t.Has("print \"All Vog Events\" pages=1")) << t.Text();
        const PdfText text = ReadPdf(pdf);
        ASSERT_EQ(text.pages.size(), 1u);
        EXPECT_EQ(text.pages[0].at(2), c.header) << c.intl;
        EXPECT_EQ(text.pages[0].at(4), c.line) << c.intl;
    }
}

TEST_F(PrintScenario, OldEventsAndAnEmptyReport) {
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    scenario::WriteEventFile(dir / "vog.sav", {MakeEvent("Paid the bill", 1, 5, 2026, 2)});
    // Old events come from vog.sav; vog.d8a is still the empty file from SetUp, which the second
    // half of the test relies on.
    auto t = Run("command CM_PRINT_OLD_EVENTS\n");
    EXPECT_TRUE(t.Has("note \"vog\" \"Processing Old Event File\"")) << t.Text();
    EXPECT_TRUE(t.Has("print \"Old Vog Events\" pages=1"));
    const PdfText old = ReadPdf(pdf);
    ASSERT_EQ(old.pages.size(), 1u);
    EXPECT_EQ(old.pages[0].at(0), std::string(35, ' ') + "Old Events");
    EXPECT_EQ(old.pages[0].at(4), "         01/05/26    2     Paid the bill");

    // No event at all: a document with no page, and no file.
    fs::remove(pdf);
    t = Run("command CM_PRINT_ALL_EVENTS\n");
    EXPECT_TRUE(t.Has("print \"All Vog Events\" pages=0")) << t.Text();
    EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(PrintScenario, SixtyTwoLinesFillOneLetterPageAndSixtyThreeTakeTwo) {
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The counts 62 and 63 belong to Letter paper, so the program is run with an en_US paper
    // locale made for this test.
    const std::string letter = LetterEnvironment();
    if (letter.empty()) GTEST_SKIP() << "localedef cannot make an en_US locale for Letter paper";
    for (const int count : {62, 63}) {
        scenario::WriteEventFile(dir / "vog.d8a", ManyEvents(count));
        const auto t = Run("command CM_PRINT_ALL_EVENTS\n", letter);
        const int pages = count == 62 ? 1 : 2;
        EXPECT_TRUE(t.Has("print \"All Vog Events\" pages=" + std::to_string(pages))) << t.Text();
        const PdfText text = ReadPdf(pdf);
        ASSERT_EQ(static_cast<int>(text.pages.size()), pages);
        // ReadPdf makes a page only as long as its last line with a word on it, so this size also
        // shows that the last body line is in use.
        EXPECT_EQ(text.pages[0].size(), 4u + 62u);
        // The event text starts at column 27: nine blanks, eight characters of date, four blanks,
        // a digit for the early days and five blanks.
        EXPECT_EQ(text.pages[0].back().substr(27), "Event number 62");
        if (pages == 2) {
            // The second page has the whole header again and the one line left.
            ASSERT_EQ(text.pages[1].size(), 5u);
            EXPECT_EQ(text.pages[1][0], text.pages[0][0]);
            EXPECT_EQ(text.pages[1][2], text.pages[0][2]);
            EXPECT_EQ(text.pages[1][4].substr(27), "Event number 63");
        }
    }
    // A4 paper holds 71 lines: 67 collected lines a page.
    scenario::WriteEventFile(dir / "vog.d8a", ManyEvents(68));
    // Run gets no Letter environment here. With 71 - 4 = 67 body lines, 68 events leave one line
    // for a second page.
    EXPECT_TRUE(Run("command CM_PRINT_ALL_EVENTS\n").Has("print \"All Vog Events\" pages=2"));
    EXPECT_EQ(ReadPdf(pdf).pages.at(0).size(), 4u + 67u);
}

TEST_F(PrintScenario, TodaysReportSections) {
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // 22 December 2026 is a Tuesday.
    scenario::WriteEventFile(dir / "vog.d8a", {MakeEvent("Today's meeting", 12, 22, 2026),
                                               MakeEvent("Christmas", 12, 25, 2026, 5),
                                               MakeEvent("Far away", 3, 1, 2027, 2)});
    // With the clock at 22 December, the meeting is current. Christmas is three days off, within
    // its five early days, so it is pending. The event in March is far outside its two early days
    // and must not appear.
    auto t = Run("command CM_PRINT_TODAY\n");
    EXPECT_TRUE(t.Has("note \"vog\" \"Processing Today's Events\"")) << t.Text();
    EXPECT_TRUE(t.Has("print \"Today's Events\" pages=1")) << t.Text();
    PdfText text = ReadPdf(pdf);
    ASSERT_EQ(text.pages.size(), 1u);
    const std::vector<std::string> withCurrent = {
        std::string(33, ' ') + "Today's Events",
        "",
        "",
        "",
        "         Mh/Dy/Yr          Event",
        "",
        "         12/22/26          Today's meeting",
        "",
        "",
        "",
        std::string(33, ' ') + "Pending Events",
        "",
        "         Mh/Dy/Yr  Early   Event",
        "",
        "         12/25/26    5     Christmas",
        "",
        "",
        "",
        std::string(27, ' ') + "Tickler Events For Tuesday",
    };
    // The current events have no Early column, the pending ones do. The tickler heading is printed
    // even with no tickler under it. Headings are centred on 80 columns: "Tickler Events For
    // Tuesday" has 26 characters and starts at 40 - 13 = 27.
    EXPECT_EQ(text.pages[0], withCurrent);

    // No current event: the early-column header sits under the pending heading.
    scenario::WriteEventFile(dir / "vog.d8a", {MakeEvent("Christmas", 12, 25, 2026, 5)});
    t = Run("command CM_PRINT_TODAY\n");
    EXPECT_TRUE(t.Has("print \"Today's Events\" pages=1")) << t.Text();
    text = ReadPdf(pdf);
    ASSERT_EQ(text.pages.size(), 1u);
    const std::vector<std::string> pendingOnly = {
        std::string(33, ' ') + "Today's Events",
        "",
        "",
        "",
        "",
        "",
        "",
        std::string(33, ' ') + "Pending Events",
        "",
        "         Mh/Dy/Yr  Early   Event",
        "",
        "         12/25/26    5     Christmas",
        "",
        "",
        "",
        std::string(27, ' ') + "Tickler Events For Tuesday",
    };
    // The page title stays even without a current event. The column heading, the blank below it
    // and the event line are gone, so the pending heading moves up three lines, from index 10 to
    // 7.
    EXPECT_EQ(text.pages[0], pendingOnly);
}

TEST_F(PrintScenario, NothingForTodayPrintsNothingAndSaysSoWhenNoticeIsOn) {
    scenario::WriteEventFile(dir / "vog.d8a", {MakeEvent("Far away", 3, 1, 2027, 2)});
    // A body that sets Notice itself keeps Settings from adding its quiet default, so the message
    // box can appear.
    Settings("Notice=HasNotice\n");
    auto t = Run("command CM_PRINT_TODAY\npress OK\n");
    EXPECT_TRUE(
        t.Has("msgbox \"Date Vog\" \"There Were No Events Or Ticklers To Print\" OK "
              "exclamation"))
        << t.Text();
    // The report ends before a print job or the cancel box is started; the message is all the user
    // sees.
    EXPECT_TRUE(t.Starting("print ").empty());
    EXPECT_TRUE(t.Starting("open DLG_PRINTERBOX").empty());
    EXPECT_FALSE(fs::exists(pdf));
    Settings("Notice=NoNotice\n");
    // With notices off the same empty report is silent, so the script has no box to answer.
    t = Run("command CM_PRINT_TODAY\nexpect none\n");
    EXPECT_TRUE(t.Starting("msgbox ").empty()) << t.Text();
    EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(PrintScenario, CancellingDuringTheFirstPageStopsWithOnlyTheCancelNotice) {
    // 300 events fill several pages, so the job is still at work when the script presses cancel
    // after the first one.
    scenario::WriteEventFile(dir / "vog.d8a", ManyEvents(300));
    // VOG_PICTURES is optional: when it names a directory, the script also saves a picture of the
    // cancel box there, and otherwise the extra step is empty.
    const char* pictures = std::getenv("VOG_PICTURES");
    const std::string shot =
        pictures ? "screenshot \"" + std::string(pictures) + "/cancel_box.png\"\n" : "";
    // Button 2 is IDCANCEL in Windows. The hover after the notice checks that the main window can
    // be used again once the job has ended.
    const auto t =
        Run("command CM_PRINT_ALL_EVENTS\nwait page\nexpect caption \"Date Vog\"\n"
            "expect text \"All Vog Events\"\n" +
            shot +
            "press 2\nexpect text \"You Cancelled The Printing\"\npress OK\n"
            "hover CM_PRINT_ALL_EVENTS\nexpect none\n");
    EXPECT_EQ(t.code, 0) << t.Text();
    EXPECT_TRUE(t.Has("msgbox \"vog\" \"You Cancelled The Printing\" OK exclamation")) << t.Text();
    EXPECT_EQ(t.Starting("msgbox ").size(), 1u) << "no printer error besides the notice";
    // A finished document leaves a "print" line in the transcript, so a cancelled one must leave
    // none.
    EXPECT_TRUE(t.Starting("print ").empty());
    EXPECT_TRUE(t.Has("close DLG_PRINTERBOX 0"));
    EXPECT_FALSE(fs::exists(pdf));
    // Cancelling must also remove the unfinished output, which would otherwise stay behind under a
    // name ending in .part.
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_FALSE(entry.path().filename().string().ends_with(".part")) << entry.path();
    }
}

TEST_F(PrintScenario, TheClockOnTheFaceGoesOnWhileAJobPrints) {
    // At 67 lines a page, 2000 events make 30 pages, enough for the job to be running still when
    // the face is looked at the second time.
    scenario::WriteEventFile(dir / "vog.d8a", ManyEvents(2000));
    const auto t =
        Run("command CM_PRINT_ALL_EVENTS\nwait page\nshow main\nwait 60\nshow main\npress 2\npress "
            "OK\n");
    EXPECT_EQ(t.code, 0) << t.Text();
    EXPECT_TRUE(t.Has("face \" 9:00 AM\"")) << t.Text();
    EXPECT_TRUE(t.Has("face \" 9:01 AM\"")) << t.Text();
    // The cancel notice shows that the job had not finished by 9:01, so both times on the face
    // were seen while it printed.
    EXPECT_TRUE(t.Has("msgbox \"vog\" \"You Cancelled The Printing\" OK exclamation"));
}

TEST_F(PrintScenario, EscapeKeyInTheCancelBoxCancelsToo) {
    scenario::WriteEventFile(dir / "vog.d8a", ManyEvents(300));
    // Escape has to take the same way out as the cancel button: the notice comes up and no PDF is
    // left.
    const auto t = Run("command CM_PRINT_ALL_EVENTS\nwait page\nkey Escape\npress OK\n");
    EXPECT_TRUE(t.Has("msgbox \"vog\" \"You Cancelled The Printing\" OK exclamation")) << t.Text();
    EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(PrintScenario, PrinterProblemsAreToldAndNoPrinterSaysHowToSetOneUp) {
    scenario::WriteEventFile(dir / "vog.d8a", {MakeEvent("Dentist", 3, 7, 2027, 5)});
    // A PDF in a directory that does not exist: the job cannot start.
    Printer("device=Office,pdf," + (dir / "missing" / "r.pdf").string());
    // The failed start is reported in a box, and the hover afterwards would not work if the main
    // window were left disabled.
    auto t = Run("command CM_PRINT_ALL_EVENTS\npress OK\nhover CM_PRINT_ALL_EVENTS\n");
    EXPECT_TRUE(t.Has("msgbox \"Date Vog\" \"General Printer Error\" OK exclamation")) << t.Text();
    EXPECT_EQ(t.code, 0) << "the main window is enabled again";
    // ",,,", an empty device, no device at all, and no CUPS server to ask: the user is told.
    for (const std::string line : {"device=,,,", "device=", ""}) {
        Printer(line);
        // CUPS_SERVER names a socket that does not exist, so a printer set up on the machine
        // running the test cannot be found and change the result.
        t = Run("command CM_PRINT_ALL_EVENTS\npress OK\nhover CM_PRINT_ALL_EVENTS\n",
                "CUPS_SERVER='" + (dir / "none.sock").string() + "'");
        EXPECT_EQ(t.code, 0) << t.Text();
        // Comparing the whole list demands exactly this one box. The transcript shows a line break
        // in the message as the characters \r\n, hence the doubled backslashes.
        EXPECT_EQ(t.Starting("msgbox "),
                  std::vector<std::string>{
                      "msgbox \"vog\" \"No Printer Is Set Up\\r\\nAdd A Printer To CUPS, Or Name A "
                      "PDF File In win.ini:\\r\\n[windows] device=PDF,pdf,/path/to/file.pdf\" OK "
                      "information"})
            << line << "\n"
            << t.Text();
        EXPECT_TRUE(t.Starting("open DLG_PRINTERBOX").empty()) << t.Text();
    }
}

TEST_F(PrintScenario, TheStartUpOfferPrintsTodaysReportOnYes) {
    scenario::WriteEventFile(dir / "vog.d8a", {MakeEvent("Today's meeting", 12, 22, 2026)});
    struct Case {
        const char* settings;
        const char* script;
        bool asked;
        bool printed;
    };
    const Case cases[] = {
        {"AskForPrint=Yes\n", "press 1\nexpect text \"Print Events\"\npress Yes\n", true, true},
        {"AskForPrint=Yes\n", "press 1\nexpect text \"Print Events\"\npress No\n", true, false},
        {"AskForPrint=No\n", "press 1\nexpect none\n", false, false},
    };
    for (const Case& c : cases) {
        // The first case leaves a PDF behind, which would make the second one, answered with No,
        // seem to have printed.
        fs::remove(pdf);
        Settings(c.settings);
        const auto t = Run(c.script);
        EXPECT_EQ(t.code, 0) << t.Text();
        // Only the start of the box's line is matched, enough to tell whether the question was put
        // at all.
        EXPECT_EQ(!t.Starting("msgbox \"Date Vog\" \"Print Events").empty(), c.asked) << t.Text();
        EXPECT_EQ(t.Has("print \"Today's Events\" pages=1"), c.printed) << t.Text();
        EXPECT_EQ(fs::exists(pdf), c.printed);
    }
}

// A day the month lacks comes on its last day in today's report too: the 31st of every month on
// 30 April, and its key sorts it among the pending events.
TEST_F(PrintScenario, TodaysReportListsADayTheMonthLacksOnItsLastDay) {
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    scenario::WriteEventFile(dir / "vog.d8a",
                             {MakeEvent("The 31st", 0, 31, 0), MakeEvent("2 May", 5, 2, 0, 5),
                              MakeEvent("31 April next", 4, 31, 2028, 14),
                              MakeEvent("Leap day", 2, 29, 0, 14), MakeEvent("1 May", 5, 1, 0, 5)});
    Settings("SortByDate=Yes\n");
    // The command is given by its number, and the transcript confirms that it prints today's
    // report. On 30 April 2027 the 31st of every month is current, and 1 and 2 May lie within
    // their five early days.
    const auto t = Run("command 26\n", "", "2027-04-30 09:00");
    EXPECT_TRUE(t.Has("print \"Today's Events\" pages=1")) << t.Text();
    const PdfText text = ReadPdf(pdf);
    ASSERT_EQ(text.pages.size(), 1u);
    const std::vector<std::string> expected = {
        std::string(33, ' ') + "Today's Events",
        "",
        "",
        "",
        "         Mh/Dy/Yr          Event",
        "",
        "         ?\?/31/??          The 31st",
        "",
        "",
        "",
        std::string(33, ' ') + "Pending Events",
        "",
        "         Mh/Dy/Yr  Early   Event",
        "",
        "         05/01/??    5     1 May",
        "         05/02/??    5     2 May",
        "",
        "",
        "",
        std::string(28, ' ') + "Tickler Events For Friday",
    };
    // The 31st is listed with its stored date, not the 30th it falls on. The file has 2 May before
    // 1 May, and sorting turns them round. 31 April 2028 is a year away and the leap day is past,
    // so both are missing. With Friday the last heading has 25 characters and starts at 40 - 12 =
    // 28.
    EXPECT_EQ(text.pages[0], expected);
}

}  // namespace
}  // namespace print_test
