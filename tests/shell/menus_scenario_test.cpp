// The two menu bars, their checks and grays, switching between them, the accelerators, the menu
// help on the status line and the option toggles, through the real program.
#include "tests/shell/scenario_fixture.h"

namespace menus_test {
namespace {

using Lines = std::vector<std::string>;

// The Vog menu with every option off and no alarm set.
const Lines kVogMenu{
    R"(menu popup "&File")",
    R"(menu popup "&Events")",
    R"(menu 1 "&Add Event...\tF2")",
    R"(menu 4 "&Edit Event...")",
    R"(menu 2 "&Delete Event...")",
    R"(menu 30 "&Print All Events")",
    R"(menu 33 "&Compress Events")",
    R"(menu popup "&Weekly+")",
    R"(menu 70 "&Add Weekly+\tF3")",
    R"(menu 71 "&Edit Weekly+")",
    R"(menu 72 "&Delete Weekly+")",
    R"(menu 73 "&Print Weekly+")",
    R"(menu popup "&Ticklers")",
    R"(menu 22 "&Add Tickler...\tF4")",
    R"(menu 23 "&Edit Tickler...")",
    R"(menu 24 "&Delete Tickler...")",
    R"(menu 25 "&View Ticklers...")",
    R"(menu popup "&Alarm")",
    R"(menu 62 "&Add Alarm\tF5")",
    R"(menu 64 "&Edit Alarm" grayed)",
    R"(menu 63 "&Delete Alarm" grayed)",
    R"(menu 65 "&View Alarm" grayed)",
    R"(menu popup "&Old Events")",
    R"(menu 8 "&View Old Events...")",
    R"(menu 27 "&Print Old Events")",
    R"(menu 99 "E&xit")",
    R"(menu popup "&Date")",
    R"(menu 7 "&Check Date...\tF6")",
    R"(menu 26 "&Print Today's Events")",
    R"(menu 17 "&Show Event Calendar...\tF7")",
    R"(menu 13 "S&et System Date...")",
    R"(menu 19 "Set &Weekend Days...")",
    R"(menu popup "&Options")",
    R"(menu 15 "&Program Display...")",
    R"(menu 61 "&Hour Tone...")",
    R"(menu popup "&Date")",
    R"(menu 16 "&List By Date")",
    R"(menu 60 "&Sort By Date")",
    R"(menu popup "&Ask")",
    R"(menu 20 "&Ask For Month")",
    R"(menu 31 "Ask for P&rint")",
    R"(menu popup "&Events")",
    R"(menu 32 "Save Event Entry Order")",
    R"(menu popup "&Info")",
    R"(menu 5 "&About...")",
    R"(menu 12 "&How To Reset...")",
    R"(menu 9 "&Caveat Emptor")",
    R"(menu 98 "&Help!")",
    R"(menu 39 "&Job!")",
};

// The Job menu with no client logged on and the computer log off.
const Lines kJobMenu{
    R"(menu popup "&File")",
    R"(menu 99 "E&xit")",
    R"(menu popup "&Work")",
    R"(menu popup "&Project")",
    R"(menu 49 "&Create...")",
    R"(menu 50 "&Edit..." grayed)",
    R"(menu 51 "&Delete...")",
    R"(menu 81 "&Asssociated File..." grayed)",
    R"(menu 46 "Log O&n...\tShift+F2")",
    R"(menu 80 "&Switch Task...\tShift+F3" grayed)",
    R"(menu 47 "Log O&ff\tShift+F4" grayed)",
    R"(menu 48 "&List Log..." grayed)",
    R"(menu popup "&Computer")",
    R"(menu 56 "&Delete Log...")",
    R"(menu 43 "Log O&n...\tShift+F5" grayed)",
    R"(menu 44 "Log O&ff\tShift+F6" grayed)",
    R"(menu 45 "&List Log...")",
    R"(menu popup "&Options")",
    R"(menu 66 "Standard &Rate...")",
    R"(menu 42 "&Save Computer Time")",
    R"(menu 53 "Auto &Computer Log Off" grayed)",
    R"(menu 52 "Auto &Work Log Off")",
    R"(menu 98 "&Help!" row=2)",  // the Job bar does not fit one row: it wraps
    R"(menu 40 "&Vog!" row=2)",
};

constexpr char kAllOff[] =
    "Search=No\nAskForMonth=No\nAskForPrint=No\nSaveEventOrder=No\nSortByDate=No\n";

TEST_F(Scenario, TheVogMenuHoldsEveryItemWithChecksFromTheOptions) {
    // "List By Date" is checked in the template; the refresh at start-up follows the option.
    Settings(kAllOff);
    const RunResult r = Start("show main\n");
    EXPECT_EQ(r.Shown(0, "menu "), kVogMenu) << r.Text();
}

TEST_F(Scenario, F10AndF9SwitchTheBarsAndTheChoiceIsSaved) {
    Settings(kAllOff);
    const RunResult r = Start("key F10\nshow main\nkey F9\nshow main\nkey F10\n");
    EXPECT_EQ(r.Shown(0, "menu "), kJobMenu) << r.Text();
    EXPECT_EQ(r.Shown(1, "menu "), kVogMenu);
    EXPECT_NE(Ini().find("Task=Job"), std::string::npos) << Ini();

    // The next start attaches the Job menu again, and its item CM_VOG_MENU brings the Vog menu
    // back. A switch does not refresh the alarm items, so they keep the template's state until
    // then.
    const RunResult again = Start("show main\nmenu CM_VOG_MENU\nshow main\n");
    EXPECT_EQ(again.Shown(0, "menu "), kJobMenu) << again.Text();
    Lines vogUnrefreshed = kVogMenu;
    for (std::string& line : vogUnrefreshed) {
        if (line.ends_with(" grayed")) line.resize(line.size() - std::string(" grayed").size());
    }
    EXPECT_EQ(again.Shown(1, "menu "), vogUnrefreshed);
    EXPECT_NE(Ini().find("Task=Vog"), std::string::npos);
}

TEST_F(Scenario, AltAndTheLetterOfABarItemWithoutAPopupChoosesItAtOnce) {
    Settings(kAllOff);
    const RunResult r = Start("key Alt+j\nshow main\nkey Alt+v\nshow main\n");
    EXPECT_EQ(r.Shown(0, "menu "), kJobMenu) << r.Text();
    EXPECT_EQ(r.Shown(1, "menu "), kVogMenu) << r.Text();
    EXPECT_NE(Ini().find("Task=Vog"), std::string::npos) << Ini();
    // Alt+h is Help!, which opens the help contents.
    EXPECT_TRUE(Start("key Alt+h\n").Has("help index"));
}

TEST_F(Scenario, AcceleratorsReachTheirCommandsWhicheverBarIsAttached) {
    AddEvent(12, 22, "Water the plants");
    // With the Job menu attached: F6 runs Check Date (a Vog menu command), F1 opens the help
    // contents, Alt+x quits.
    Settings(std::string(kAllOff) + "Task=Job\n");
    const RunResult r = Start(
        "press 1\nkey F6\nexpect line LIST \"Water the plants\"\npress 1\nkey F1\nkey Alt+x\n");
    EXPECT_EQ(r.code, 0) << r.Text();
    EXPECT_EQ(r.Count("open DLG_MULTIDATES \"Current and Pending Events\""), 2) << r.Text();
    EXPECT_TRUE(r.Has("help index")) << r.Text();
    EXPECT_TRUE(r.Has("main destroyed")) << r.Text();
    EXPECT_FALSE(r.Has("end"));
}

TEST_F(Scenario, HighlightingAnItemShowsItsHelpTextOnTheStatusLine) {
    const RunResult r = Start(
        "hover CM_COMPRESS_EVENTS\nshow main\nhover CM_PROGRAM_DISPLAY\nshow main\nkey F10\nhover "
        "CM_ASSOCIATED_FILE\nshow main\n");
    const Lines first = r.Shown(0, "face ");
    ASSERT_FALSE(first.empty()) << r.Text();
    EXPECT_EQ(first.front(), R"(face "Eliminate Deleted Events From Disk")") << r.Text();
    EXPECT_EQ(r.Shown(1, "face ").front(), R"(face "Sets Event Display Options")");
    // A grayed item shows its help text too.
    EXPECT_EQ(r.Shown(2, "face ").front(), R"(face "Set App That Will Run With Project")");
}

struct ToggleCase {
    int command;
    const char* key;
};

constexpr ToggleCase kToggles[]{
    {16, "Search"},         {20, "AskForMonth"}, {31, "AskForPrint"},
    {32, "SaveEventOrder"}, {60, "SortByDate"},
};

TEST_F(Scenario, EachOptionToggleSavesItsKeyAndFlipsItsCheck) {
    Settings(kAllOff);
    std::string script = "show main\n";
    for (const ToggleCase& t : kToggles) script += "menu " + std::to_string(t.command) + "\n";
    script += "show main\n";
    const RunResult on = Start(script);
    const Lines before = on.Shown(0, "menu ");
    const Lines after = on.Shown(1, "menu ");
    ASSERT_EQ(before.size(), after.size()) << on.Text();
    for (const ToggleCase& t : kToggles) {
        const std::string item = "menu " + std::to_string(t.command) + " ";
        const auto find = [&](const Lines& lines) {
            return *std::ranges::find_if(
                lines, [&](const std::string& l) { return l.rfind(item, 0) == 0; });
        };
        EXPECT_EQ(find(before).find(" checked"), std::string::npos) << t.key;
        EXPECT_NE(find(after).find(" checked"), std::string::npos) << t.key;
        EXPECT_NE(Ini().find(std::string(t.key) + "=Yes"), std::string::npos) << t.key << "\n"
                                                                              << Ini();
    }
    // And back off again.
    const RunResult off = Start(script);
    EXPECT_EQ(off.Shown(1, "menu "), kVogMenu) << off.Text();
    for (const ToggleCase& t : kToggles)
        EXPECT_NE(Ini().find(std::string(t.key) + "=No"), std::string::npos);
}

TEST_F(Scenario, AToggleWhoseSaveFailsKeepsTheOldCheckmark) {
    // A settings "file" that is a directory: every read gives the defaults and every write fails.
    fs::remove(dir / "vog.ini");
    fs::create_directories(dir / "vog.ini");
    // Every one of the twelve keys of the options save reports its own failure.
    // The notices that no event and no tickler is due today come first.
    std::string script = "press 1\npress 1\nmenu CM_LIST_BY_DATE\n";
    for (int i = 0; i < 12; ++i) script += "press OK\n";
    script += "expect none\nshow main\n";
    const RunResult r = Start(script);
    EXPECT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(R"(msgbox "Date Vog" "Problems Saving Search Data" OK information)"))
        << r.Text();
    EXPECT_TRUE(r.Has(R"(menu 16 "&List By Date")")) << r.Text();
}

TEST_F(Scenario, HelpOpensTheContentsAndExitEndsTheProgram) {
    const RunResult r = Start("menu CM_HELP\nmenu CM_EXIT\nshow main\n");
    EXPECT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has("help index"));
    EXPECT_TRUE(r.Has("main destroyed"));
    EXPECT_FALSE(r.Has("window main \"Date Vog\"")) << "the script ran on after Exit";
}

TEST_F(Scenario, CompressEventsAsksAndCompresses) {
    const RunResult r = Start("menu CM_COMPRESS_EVENTS\npress OK\npress OK\nexpect none\n");
    EXPECT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(R"(msgbox "Date Vog" "Compress Event File" OK/Cancel question)")) << r.Text();
}

TEST_F(Scenario, ACommandNumberOfNoCommandDoesNothing) {
    Settings(kAllOff);
    const RunResult r = Start("command 1000\ncommand 0\nexpect none\nshow main\n");
    EXPECT_EQ(r.code, 0) << r.Text();
    EXPECT_EQ(r.Shown(0, "menu "), kVogMenu);
}

}  // namespace
}  // namespace menus_test
