// The tickler commands through the real program: adding (never without a weekday), editing in
// place, deleting the first, a middle and the only tickler, and the missing file as View, Edit and
// Delete meet it.
#include <gtest/gtest.h>

#include "tests/recurring/recurring_fixture.h"

namespace {

using namespace recurring_test;

constexpr char kNotLocated[] = R"(msgbox "Date Vog" "Tickler File Not Located" OK information)";
constexpr int kSun = 0, kMon = 1, kThu = 4, kSat = 6;

std::vector<std::string> Texts(const std::vector<TicklerRecord>& ticklers) {
    std::vector<std::string> out;
    out.reserve(ticklers.size());
    for (const TicklerRecord& t : ticklers) out.emplace_back(t.Text());
    return out;
}

// No weekday, no tickler: OK stays grey until a box is checked; Cancel writes nothing. Then an
// add through both dialogs creates the file.
TEST_F(RecurringRun, AddTicklerNeedsAWeekday) {
    const scenario::Transcript t =
        Run("key F4\n"
            "expect caption \"Weekday\"\n"
            "show\n"
            "screenshot " +
            Picture("weekday.png") +
            "\n"
            "press 2\n"
            "expect none\n"
            "menu CM_ADD_TICKLER\n"
            "click SUNDAY\n"
            "click THURSDAY\n"
            "click THURSDAY\n"
            "show\n"
            "press OK\n"
            "expect caption \"Add New Tickler\"\n"
            "expect text \"Thursday\"\n"
            "type TEXT \"Bins out tonight, and the glass recycling too\"\n"
            "press Help\n"
            "press 1\n"
            "menu CM_ADD_TICKLER\n"
            "click MONDAY\n"
            "press OK\n"
            "press 1\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_TRUE(t.Has("  1 button \"OK\" disabled")) << t.Text();
    EXPECT_TRUE(t.Has("  906 check \"Thursday\" checked")) << t.Text();
    EXPECT_TRUE(t.Has("  910 check \"Sunday\" unchecked")) << t.Text();
    EXPECT_TRUE(t.Has("close DLG_ONEWEEKDAY 0")) << t.Text();
    EXPECT_TRUE(t.Has(R"(help key "Add Tickler")")) << t.Text();
    const auto ticklers = Ticklers();
    ASSERT_EQ(ticklers.size(), 2U);
    EXPECT_EQ(ticklers[0].Text(), "Bins out tonight, and the glas");  // 30 characters
    EXPECT_EQ(ticklers[0].weekday, kThu);
    EXPECT_EQ(ticklers[1].Text(), "");  // an empty text is a tickler like any other
    EXPECT_EQ(ticklers[1].weekday, kMon);
    KeepPictures({"weekday.png"});
}

TEST_F(RecurringRun, EditKeepsTheTicklersLine) {
    WriteTicklers({Tickler("One", kMon), Tickler("Two", kThu), Tickler("Three", kSat)});
    const scenario::Transcript t =
        Run("menu CM_EDIT_TICKLER\n"
            "expect caption \"Edit Tickler\"\n"
            "select LIST 1\n"
            "press 1\n"
            "expect caption \"Tickler\"\n"
            "expect text \"Thursday\"\n"
            "expect text \"Two\"\n"
            "press 1\n"
            "show\n"
            "click SUNDAY\n"
            "press OK\n"
            "expect caption \"Edit Tickler\"\n"
            "type TEXT \"Second\"\n"
            "press 1\n"
            "menu CM_VIEW_TICKLERS\n"
            "expect caption \"View Ticklers\"\n"
            "show\n"
            "press 2\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_TRUE(t.Has("  906 check \"Thursday\" checked")) << t.Text();
    EXPECT_EQ(Texts(Ticklers()), (std::vector<std::string>{"One", "Second", "Three"}));
    EXPECT_EQ(Ticklers()[1].weekday, kSun);
    EXPECT_TRUE(t.Has("    [1] \"Sunday     Second\"")) << t.Text();
}

TEST_F(RecurringRun, ALongTicklerListEndsWithTheCountOfTheRest) {
    WriteTicklers(std::vector<TicklerRecord>(32800, Tickler("Many", kMon)));
    const scenario::Transcript t = Run("menu CM_VIEW_TICKLERS\nshow\npress 2\n");
    ASSERT_EQ(t.code, 0) << t.Text().substr(0, 2000);
    EXPECT_TRUE(t.Has("  302 listbox lines=32767 selected=-1")) << t.Text().substr(0, 2000);
    EXPECT_TRUE(t.Has("    [32765] \"Monday     Many\""));
    EXPECT_TRUE(t.Has(R"~(    [32766] "(34 more are not shown)")~"));
    EXPECT_EQ(t.Count(R"(msgbox "Date Vog" "Out Of Memory" OK stop)"), 0);
}

TEST_F(RecurringRun, DeleteFirstMiddleAndOnlyTickler) {
    struct Case {
        int line;
        std::vector<std::string> left;
    };
    for (const Case& c : {Case{0, {"Two", "Three"}}, Case{1, {"One", "Three"}}}) {
        WriteTicklers({Tickler("One", kMon), Tickler("Two", kSun), Tickler("Three", kSat)});
        const scenario::Transcript t =
            Run("menu CM_DELETE_TICKLER\nexpect caption \"Delete Tickler\"\n"
                "select LIST " +
                std::to_string(c.line) + "\npress 1\nexpect text \"Delete\"\npress 1\n");
        ASSERT_EQ(t.code, 0) << t.Text();
        EXPECT_EQ(Texts(Ticklers()), c.left) << c.line;
    }
    // The only tickler: the file goes; then View closes silently, Edit and Delete say so.
    WriteTicklers({Tickler("Only", kThu)});
    const scenario::Transcript t =
        Run("menu CM_DELETE_TICKLER\nselect LIST 0\npress 1\npress 1\n"
            "menu CM_VIEW_TICKLERS\nexpect none\n"
            "menu CM_EDIT_TICKLER\nexpect text \"Tickler File Not Located\"\npress OK\n"
            "menu CM_DELETE_TICKLER\nexpect text \"Tickler File Not Located\"\npress OK\nexpect "
            "none\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_FALSE(fs::exists(home / "vog.tic"));
    EXPECT_EQ(t.Count(kNotLocated), 2) << t.Text();
    EXPECT_EQ(t.Count(R"(open DLG_LISTTICKLER "View Ticklers")"), 0) << t.Text();
}

// A pick list: Enter with nothing chosen is Cancel; once a line is chosen Enter acts as the first
// button, in Edit and Delete alike.
TEST_F(RecurringRun, EnterOnAChosenLineActsAsTheFirstButton) {
    WriteTicklers({Tickler("One", kMon), Tickler("Two", kThu)});
    const scenario::Transcript t =
        Run("menu CM_EDIT_TICKLER\nkey Enter\nexpect none\n"
            "menu CM_EDIT_TICKLER\nselect LIST 1\nkey Enter\nexpect caption \"Tickler\"\n"
            "press 2\n"
            "menu CM_DELETE_TICKLER\nselect LIST 0\nkey Enter\nexpect text \"Delete\"\npress 1\n");
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_TRUE(t.Has("close DLG_LISTTICKLER 0")) << t.Text();
    EXPECT_EQ(Texts(Ticklers()), (std::vector<std::string>{"Two"}));
}

}  // namespace
