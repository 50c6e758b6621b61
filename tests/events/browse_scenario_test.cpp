// Browsing events through the real program: listing by day, month and year, editing in place
// without re-sorting, deleting with and without saving, and the old-event file.
#include <string>
#include <vector>

#include "entry_run.h"

namespace entry_test {
namespace {

using Lines = std::vector<std::string>;

// Not due on 10 June 2026, so start-up shows nothing.
std::vector<EventRecord> SearchFixture() {
    // Arguments run month, day, year, and 0 means any. The position here gives the record number,
    // counted from 1, that starts each expected list line, so reordering these events breaks the
    // SearchCase rows.
    return {Event("fifth of May", 5, 5, 2027), Event("every 5th", 0, 5, 0),
            Event("all of May", 5, 0, 0), Event("Xmas 2027", 12, 25, 2027)};
}

struct SearchCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters and
    // digits, as GoogleTest requires.
    const char* name;
    int radio;
    int field;  // the enabled field in day-month-year order
    // What the enabled field holds before typing: "10", "6" or "2026", the matching part of 10
    // June 2026.
    const char* today;
    const char* value;
    Lines lines;
};

class ListBy : public EntryRun, public testing::WithParamInterface<SearchCase> {};

// The script picks the kind of search, confirms, prints the date dialog, types the value, confirms
// again and prints the resulting list. The first show therefore serves the checks on the fields
// and the second the check on the lines.
TEST_P(ListBy, OnlyTheMatchingEventsAreListed) {
    const SearchCase& c = GetParam();
    // Puts the day first. The field order 304, 305, 306 and the columns of the expected lines ("25
    // 12 2027" for Xmas) both depend on it.
    ShortDate("dd.MM.yyyy", ".");
    Settings("Search=Yes\n");
    WriteEvents("vog.d8a", SearchFixture());
    const std::string field = std::to_string(c.field);
    const RunResult r =
        Start("command CM_EDIT_EVENT\nclick " + std::to_string(c.radio) + "\npress 1\nshow\ntype " +
              field + " \"" + c.value + "\"\npress 1\nshow\npress 2\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    // Only the field asked for is enabled, filled with today's value.
    EXPECT_TRUE(
        r.Has("  " + field + " edit \"" + c.today + "\" limit=" + (c.field == 306 ? "4" : "2")))
        << r.Text();
    for (int other : {304, 305, 306}) {
        if (other == c.field) continue;
        EXPECT_TRUE(r.Has("  " + std::to_string(other) + " edit \"\" limit=32767 disabled"))
            << r.Text();
    }
    EXPECT_EQ(r.ListLines("DLG_LISTDATE"), c.lines) << r.Text();
}

// A search compares the stored field itself, so an "any" field is no wildcard: day 5 finds records
// 1 and 2 but not "all of May", whose day is 0, and month 5 leaves out "every 5th". Month 13 is
// taken without complaint and matches nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ListBy,
    testing::Values(
        SearchCase{"day",
                   114,
                   304,
                   "10",
                   "5",
                   {"1     5  5  2027 0   fifth of May", "2     5          0   every 5th"}},
        SearchCase{"month",
                   110,
                   305,
                   "6",
                   "5",
                   {"1     5  5  2027 0   fifth of May", "3        5       0   all of May"}},
        SearchCase{"year",
                   111,
                   306,
                   "2026",
                   "2027",
                   {"1     5  5  2027 0   fifth of May", "4     25 12 2027 0   Xmas 2027"}},
        SearchCase{"month13", 110, 305, "6", "13", {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(EntryRun, AnEmptyListingThenAllEventsWithListByDateOff) {
    Settings("Search=Yes\n");
    WriteEvents("vog.d8a", SearchFixture());
    const RunResult first = Start(
        "command CM_EDIT_EVENT\nclick BY_YEAR\npress 1\ntype THIRD \"1999\"\npress 1\n"
        "show\npress 2\ncommand CM_DELETE_EVENT\npress 1\nshow\npress 2\n");
    ASSERT_EQ(first.code, 0) << first.Text();
    // The second argument counts the printed states of that window from 0: here 0 is the listing
    // for 1999 and 1 the listing opened for deleting, where no kind of date was clicked and all
    // four events appear.
    EXPECT_TRUE(first.ListLines("DLG_LISTDATE", 0).empty());
    EXPECT_EQ(first.ListLines("DLG_LISTDATE", 1).size(), 4u) << first.Text();
    EXPECT_TRUE(first.Has("window DLG_LISTDATE \"Delete Event\"")) << first.Text();

    // The event file is not written again; the second run reads what the first one left and goes
    // straight to the list.
    Settings("Search=No\n");
    const RunResult second = Start("command CM_EDIT_EVENT\nshow\npress 2\n");
    ASSERT_EQ(second.code, 0) << second.Text();
    EXPECT_FALSE(second.Has("open DLG_SEARCH \"Date List Parameter\"")) << second.Text();
    EXPECT_EQ(second.ListLines("DLG_LISTDATE").size(), 4u) << second.Text();
}

TEST_F(EntryRun, SortByDateListsEveryYearInDateOrder) {
    Settings("SortByDate=Yes\nSearch=No\n");
    // Written out of date order on purpose. A key built on 30-day months would give 31 January and
    // 1 February the same value (30 + 31 and 60 + 1), and 2040 lies beyond a signed 32-bit count
    // of seconds from 1970.
    WriteEvents("vog.d8a", {Event("May 2040", 5, 5, 2040), Event("1 Feb", 2, 1, 2026),
                            Event("31 Jan", 1, 31, 2026), Event("5 Mar", 3, 5, 2026),
                            Event("30 Jan", 1, 30, 2026)});
    const RunResult r = Start("command CM_EDIT_EVENT\nshow\npress 2\n");
    ASSERT_EQ(r.code, 0) << r.Text();
    Lines notices;
    // The columns before the notice are 6, 3, 3, 5 and 4 characters wide, 21 in all. A line
    // shorter than that makes substr throw.
    for (const std::string& line : r.ListLines("DLG_LISTDATE")) notices.push_back(line.substr(21));
    EXPECT_EQ(notices, (Lines{"30 Jan", "31 Jan", "1 Feb", "5 Mar", "May 2040"})) << r.Text();
}

// More events than a list box holds: the first 32,766 lines in the list's own order (by date
// here), then one line counting the rest, in the start-up list and in the event list alike.
TEST_F(EntryRun, ALongListKeepsItsFirstLinesAndCountsTheRest) {
    Settings("SortByDate=Yes\nSearch=No\n");
    // The 300 later events come first in the file, so only sorting by date can put "today" on top.
    // Their early value of 14 reaches back from 15 June to 2 June, which makes them due on 10 June
    // and brings them into the start-up list too.
    std::vector<EventRecord> events(300, Event("later", 6, 15, 2026, 14));
    events.resize(33000, Event("today", 6, 10, 2026));
    WriteEvents("vog.d8a", events);
    const RunResult r = Start("show\npress OK\ncommand CM_EDIT_EVENT\nshow\npress 2\n");
    ASSERT_EQ(r.code, 0) << r.Text().substr(0, 2000);
    EXPECT_FALSE(r.Has(R"(msgbox "Date Vog" "Out Of Memory" OK stop)"));
    for (const char* window : {"DLG_MULTIDATES", "DLG_LISTDATE"}) {
        const Lines lines = r.ListLines(window);
        ASSERT_EQ(lines.size(), 32767U) << window;
        EXPECT_NE(lines.front().find("today"), std::string::npos) << window;
        // The 32,766 event lines are the 32,700 of today and then 66 later ones, so the last of
        // them, at index 32765, is a later one and 300 - 66 = 234 remain uncounted by lines of
        // their own.
        EXPECT_NE(lines[32765].find("later"), std::string::npos) << window;
        EXPECT_EQ(lines.back(), "(234 more are not shown)") << window;
    }
}

TEST_F(EntryRun, AnEditedLineStaysWhereItWasUntilTheListIsOpenedAgain) {
    Settings("SortByDate=Yes\n");
    WriteEvents("vog.d8a", {Event("Summer", 7, 1, 2026, 0, 2, 3), Event("Spring", 3, 1, 2026),
                            Event("Autumn", 9, 1, 2026)});
    const RunResult r = Start(R"~(command CM_EDIT_EVENT
show
select LIST 0
show
press 998
type MONTH "11"
press 1
show
press 1
show
press 1
show
press 2
command CM_EDIT_EVENT
show
press 2
)~");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_EQ(r.ListLines("DLG_LISTDATE", 0),
              (Lines{"2     3  1  2026 0   Spring", "1     7  1  2026 0   Summer",
                     "3     9  1  2026 0   Autumn"}));
    // The editor shows the event with its entry number, category and priority.
    EXPECT_TRUE(r.Has(R"~(  116 static "2")~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(help key "Edit Event")~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(  110 edit "3" limit=2)~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(  508 static "General/Misc.")~")) << r.Text();
    EXPECT_TRUE(r.Has(R"~(  507 static "1")~")) << r.Text();
    // Spring now falls in November but still stands first; only its text has changed. Opening the
    // list again, at index 2, sorts it behind Autumn.
    EXPECT_EQ(r.ListLines("DLG_LISTDATE", 1),
              (Lines{"2     11 1  2026 0   Spring", "1     7  1  2026 0   Summer",
                     "3     9  1  2026 0   Autumn"}));
    EXPECT_EQ(r.ListLines("DLG_LISTDATE", 2),
              (Lines{"1     7  1  2026 0   Summer", "3     9  1  2026 0   Autumn",
                     "2     11 1  2026 0   Spring"}));

    // Slot 0 is the header, so three events make four records and records[n] is event n. A count
    // still at 4 shows that the edit rewrote its slot instead of appending a new one.
    const auto records = Records("vog.d8a");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[2].Notice(), "Spring");
    EXPECT_EQ(records[2].month, 11);
    EXPECT_EQ(records[2].inUse, 1);
    EXPECT_EQ(records[2].recordNumber, 2);
    EXPECT_EQ(records[2].category, 8);
    EXPECT_EQ(records[2].priority, 1);
    EXPECT_EQ(records[1].Notice(), "Summer");
    EXPECT_EQ(records[1].month, 7);
}

TEST_F(EntryRun, DeleteAndSaveMovesTheEventToTheOldEventFile) {
    WriteEvents("vog.d8a", {Event("Keep", 1, 2, 0), Event("Retire", 2, 3, 0)});
    // Three lists are opened. The first two are closed by press 2, while the third has only Keep
    // left and goes away by itself once that is deleted, hence the count of two closings with 2
    // below.
    const RunResult r = Start(R"~(command CM_DELETE_EVENT
select LIST 1
expect caption "Event"
press DELETE_AND_SAVE
show
press 2
command CM_VIEW_OLD_EVENTS
show
select LIST 0
expect caption "View Save File"
press 2
command CM_DELETE_EVENT
select LIST 0
press DELETE_ONLY
expect none
)~");
    ASSERT_EQ(r.code, 0) << r.Text();
    EXPECT_EQ(r.ListLines("DLG_LISTDATE", 0), (Lines{"1     1  2       0   Keep"}));
    EXPECT_TRUE(r.Has("window DLG_LISTDATE \"View Save File\"")) << r.Text();
    EXPECT_EQ(r.ListLines("DLG_LISTDATE", 1), (Lines{"1     2  3       0   Retire"}));
    // Deleting the last line closes the list.
    EXPECT_EQ(r.Count("close DLG_LISTDATE 2"), 2) << r.Text();

    const auto events = Records("vog.d8a");
    ASSERT_EQ(events.size(), 3u);
    // Deleting frees a slot without shortening the file: the notice is emptied and the year set to
    // -1, but the record number stays, so slot and number still agree.
    for (std::int32_t n : {1, 2}) {
        EXPECT_EQ(events[n].inUse, 0);
        EXPECT_EQ(events[n].year, -1);
        EXPECT_EQ(events[n].recordNumber, n);
        EXPECT_EQ(events[n].Notice(), "");
    }
    const auto old = Records("vog.sav");
    ASSERT_EQ(old.size(), 2u) << "Delete Only saves nothing";
    EXPECT_EQ(old[1].Notice(), "Retire");
    EXPECT_EQ(old[1].inUse, 1);
    // The saved copy keeps the number it had in vog.d8a, although it sits in slot 1 of vog.sav and
    // the old-event list shows it as 1.
    EXPECT_EQ(old[1].recordNumber, 2);
}

}  // namespace
}  // namespace entry_test
