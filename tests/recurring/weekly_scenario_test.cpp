// The Weekly+ commands through the real program: the add loop, editing that re-places an event
// from today, deleting that frees a slot the next add reuses, and a file of only the reserved
// record.
#include <gtest/gtest.h>

#include "tests/recurring/recurring_fixture.h"

namespace {

using namespace recurring_test;

constexpr char kEntryAdd[] = R"(open DLG_WEEKLY "Add New Weekly+ Event")";
constexpr int kMon = 1, kWed = 3, kFri = 5;

// After each confirmed add the dialog opens again as new, until Cancel. A Moving event with no
// movement marked moves by one week.
TEST_F(RecurringRun, AddWeeklyRepeatsUntilCancel) {
    const scenario::Transcript t =
        Run("key F3\n"
            "screenshot " +
            Picture("weekly_add.png") +
            "\n"
            "type NOTICE \"Choir practice\"\n"
            "click MOVING\n"
            "click THREE_WEEKS\n"
            "click WEDNESDAY\n"
            "click APPEARS_EARLY\n"
            "press Help\n"
            "press OK\n"
            "show\n"
            "type NOTICE \"Weekly review\"\n"
            "click MOVING\n"
            "click FRIDAY\n"
            "press OK\n"
            "type NOTICE \"Last Friday\"\n"
            "click LAST_WEEK\n"
            "click FRIDAY\n"
            "press OK\n"
            "press Cancel\n"
            "expect none\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_EQ(t.Count(kEntryAdd), 4) << t.Text();
    EXPECT_TRUE(t.Has(R"(help key "Add Weekly")")) << t.Text();
    // The second opening starts over: empty notice, Sunday, First Week, Stationary, locations on.
    for (const char* line :
         {"  102 edit \"\" limit=30", "  104 radio \"Stationary\" checked",
          "  115 radio \"First Week\" checked", "  107 radio \"Sunday\" checked",
          "  122 radio \"2 Weeks\" unchecked disabled", "  127 check \"Appears Early\" checked"}) {
        EXPECT_TRUE(t.Has(line)) << line << "\n" << t.Text();
    }
    const auto r = WeeklyRecords();
    ASSERT_EQ(r.size(), 4U);
    EXPECT_EQ(r[1].Notice(), "Choir practice");
    EXPECT_EQ(r[1].kind, recurring::kMovingKind);
    EXPECT_EQ(r[1].movement, 3);
    EXPECT_EQ(r[1].weekday, kWed);
    EXPECT_EQ(r[1].appearsEarly, 1);
    EXPECT_EQ(r[1].date, (CalDate{2027, 6, 1}));  // the third Wednesday after Tuesday 22nd
    EXPECT_EQ(r[2].movement, 1);
    EXPECT_EQ(r[2].date, (CalDate{2026, 25, 12}));
    EXPECT_EQ(r[3].kind, recurring::kStationaryKind);
    EXPECT_EQ(r[3].location, recurring::kLastWeek);
    EXPECT_EQ(r[3].date, (CalDate{2026, 25, 12}));
    for (std::size_t i = 1; i < r.size(); ++i) EXPECT_EQ(r[i].inUse, 1) << i;
    KeepPictures({"weekly_add.png"});
}

// Editing re-places the event from today and rewrites its line where it stood; a Moving event
// of one week shows no movement marked and keeps one week.
TEST_F(RecurringRun, EditReplacesFromToday) {
    WriteWeekly({Weekly("First", 2027, 3, 1, kMon, false, 1),
                 Weekly("Second", 2027, 2, 1, kMon, false, 1),
                 Weekly("Third", 2027, 3, 5, kFri, true, 1)});
    const scenario::Transcript t =
        Run("menu CM_EDIT_WEEKLY\n"
            "expect caption \"Edit Weekly+\"\n"
            "screenshot " +
            Picture("weekly_list.png") +
            "\n"
            "select LIST 1\n"
            "expect caption \"Edit Weekly+ Event\"\n"
            "show\n"
            "press Help\n"
            "type NOTICE \"Second, edited\"\n"
            "press OK\n"
            "expect caption \"Edit Weekly+\"\n"
            "show\n"
            "press Cancel\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    for (const char* line :
         {"  105 radio \"Moving\" checked", "  122 radio \"2 Weeks\" unchecked",
          "  123 radio \"3 Weeks\" unchecked", "  124 radio \"4 Weeks\" unchecked",
          "  115 radio \"First Week\" unchecked disabled"}) {
        EXPECT_TRUE(t.Has(line)) << line << "\n" << t.Text();
    }
    EXPECT_TRUE(
        t.Has("    [0] \"Monday    First                          Moving     "
              "03/01/2027   \""))
        << t.Text();
    EXPECT_TRUE(
        t.Has("    [1] \"Monday    Second, edited                 Moving     "
              "12/28/2026   \""))
        << t.Text();
    EXPECT_TRUE(t.Has(R"(help key "Edit Weekly")")) << t.Text();
    const auto r = WeeklyRecords();
    ASSERT_EQ(r.size(), 4U);
    EXPECT_EQ(r[2].Notice(), "Second, edited");
    EXPECT_EQ(r[2].movement, 1);
    EXPECT_EQ(r[2].date, (CalDate{2026, 28, 12}));
    EXPECT_EQ(r[1].Notice(), "First");
    KeepPictures({"weekly_list.png"});
}

// The delete dialog shows the event with every control grey; deleting frees the slot and the
// next add takes it, so the new event is listed at the old one's place.
TEST_F(RecurringRun, DeleteFreesTheSlotTheNextAddReuses) {
    WriteWeekly({Weekly("Keep one", 2027, 3, 1, kMon, false, 1),
                 Weekly("Drop me", 2027, 2, 1, kMon, false, 2),
                 Weekly("Keep two", 2027, 3, 5, kFri, true, 1)});
    const scenario::Transcript t =
        Run("menu CM_DELETE_WEEKLY\n"
            "expect caption \"Delete Weekly+\"\n"
            "select LIST 1\n"
            "expect caption \"Delete Weekly+ Event\"\n"
            "show\n"
            "screenshot " +
            Picture("weekly_delete.png") +
            "\n"
            "press Help\n"
            "press OK\n"
            "expect caption \"Delete Weekly+\"\n"
            "show\n"
            "press Cancel\n"
            "key F3\n"
            "type NOTICE \"Newcomer\"\n"
            "press OK\n"
            "press Cancel\n"
            "menu CM_EDIT_WEEKLY\n"
            "show\n"
            "press Cancel\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    for (const char* line :
         {"  102 edit \"Drop me\" limit=30 disabled", "  105 radio \"Moving\" checked disabled",
          "  122 radio \"2 Weeks\" checked disabled", "  108 radio \"Monday\" checked disabled",
          "  127 check \"Appears Early\" unchecked disabled", "  1 button \"OK\"",
          "  2 button \"Cancel\"", "  998 button \"Help\""}) {
        EXPECT_TRUE(t.Has(line)) << line << "\n" << t.Text();
    }
    EXPECT_TRUE(t.Has(R"(help key "Delete Weekly")")) << t.Text();
    EXPECT_TRUE(t.Has("  302 listbox lines=2 selected=-1") ||
                t.Has("  302 listbox lines=2 selected=1"))
        << t.Text();
    const auto r = WeeklyRecords();
    ASSERT_EQ(r.size(), 4U);  // the file never shrinks and the freed slot was taken again
    EXPECT_EQ(r[2].Notice(), "Newcomer");
    EXPECT_EQ(r[2].inUse, 1);
    EXPECT_TRUE(
        t.Has("    [1] \"Sunday    Newcomer                       Stationary "
              "01/03/2027   \""))
        << t.Text();
    KeepPictures({"weekly_delete.png"});
}

TEST_F(RecurringRun, OnlyTheReservedRecordClosesEditAndDeleteAtOnce) {
    const scenario::Transcript t =
        Run("menu CM_EDIT_WEEKLY\nexpect none\nmenu CM_DELETE_WEEKLY\nexpect none\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_TRUE(t.Starting("open DLG_LISTWEEKLY").empty()) << t.Text();
    EXPECT_TRUE(t.Starting("msgbox").empty()) << t.Text();
}

}  // namespace
