// The shell's dialogs through the real program: program options, Set System Date under the
// virtual clock (and the quit question it leads to), About, the two How dialogs and the caveat.
#include "tests/shell/scenario_fixture.h"

namespace menus_test {
namespace {

// Each test runs the program with a script that opens a dialog through its menu command, works its
// controls and closes it, and then looks for the expected lines in the transcript. The number at
// the end of a close line tells how a dialog ended: 0 for Cancel or Escape, 1 for the OK button.
// Saved options are read back from the settings text, while a changed date is read from the faces
// of the main window. Setting a date has a later effect too, because leaving the program then asks
// for confirmation.
constexpr char kQuitQuestion[] =
    R"(msgbox "Date Vog" " System Date Was Changed\r\nDo You Really Want To Quit" OK/Cancel question)";

// ---- Program options
// ------------------------------------------------------------------------------

TEST_F(Scenario, ProgramOptionsShowTheCurrentDisplayModeAndNotice) {
    // Minimized corresponds to the icon choice, so 702 is the radio button that must be checked.
    // No Notice key is given, and the check box comes up empty.
    Settings("Display=Minimized\n");
    const RunResult r = Start("menu CM_PROGRAM_DISPLAY\nshow\npress 998\npress 2\n");
    EXPECT_TRUE(r.Has(R"(open DLG_SETOPTIONS "Program Options")")) << r.Text();
    EXPECT_TRUE(r.Has(R"(  701 radio "Check Date And Quit" unchecked)"));
    EXPECT_TRUE(r.Has(R"(  702 radio "Check Date And Display As Icon" checked)"));
    EXPECT_TRUE(r.Has(R"(  703 radio "Check Date And Display At Normal Size" unchecked)"));
    EXPECT_TRUE(r.Has(R"(  704 check "Notify When No Notice Found" unchecked)"));
    EXPECT_TRUE(r.Has(R"(help key "Program display")"));
    EXPECT_TRUE(r.Has("close DLG_SETOPTIONS 0"));
}

TEST_F(Scenario, ProgramOptionsCancelledLeaveTheOptionsAsTheyWere) {
    // The dialog is opened twice in one run, so the second showing reflects what the program holds
    // in memory after Cancel.
    const RunResult r = Start(
        "menu CM_PROGRAM_DISPLAY\nclick QUIT\nclick NOTIFY\nshow\npress 2\nmenu "
        "CM_PROGRAM_DISPLAY\nshow\npress 2\n");
    EXPECT_EQ(r.code, 0) << r.Text();
    // While open the dialog follows the clicks; after Cancel it opens on the old values.
    EXPECT_EQ(r.Count(R"(  701 radio "Check Date And Quit" checked)"), 1) << r.Text();
    // Each of these states may appear once: the clicked ones in the first showing, normal size in
    // the second. A count of 2 for the clicked ones would mean that they had survived Cancel.
    EXPECT_EQ(r.Count(R"(  703 radio "Check Date And Display At Normal Size" checked)"), 1);
    EXPECT_EQ(r.Count(R"(  704 check "Notify When No Notice Found" checked)"), 1);
    EXPECT_EQ(Ini().find("Display="), std::string::npos) << Ini();
}

TEST_F(Scenario, ProgramOptionsConfirmedAreSaved) {
    // Three radio buttons are clicked in turn and the last one counts, so the saved mode must be
    // the one for QUIT.
    const RunResult r = Start(
        "menu CM_PROGRAM_DISPLAY\nclick ICON\nclick NORMAL\nclick QUIT\nclick NOTIFY\npress "
        "1\nexpect none\n");
    EXPECT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has("close DLG_SETOPTIONS 1"));
    EXPECT_NE(Ini().find("Display=CheckThenQuit"), std::string::npos) << Ini();
    EXPECT_NE(Ini().find("Notice=HasNotice"), std::string::npos) << Ini();
}

// ---- Set System Date
// ------------------------------------------------------------------------------

std::string DateScript(const std::string& a, const std::string& b, const std::string& c) {
    // FIRST, SECOND and THIRD are positions on the screen, not parts of the date; the regional
    // order decides which is day, month or year. The script ends with OK, and the caller appends
    // what is to happen next.
    return "menu CM_SET_SYSTEM_DATE\ntype FIRST \"" + a + "\"\ntype SECOND \"" + b +
           "\"\ntype THIRD \"" + c + "\"\npress 1\n";
}

struct RejectedCase {
    const char* month;
    const char* day;
    const char* year;
    const char* message;
};

TEST_F(Scenario, SetSystemDateRejectsFieldsInOrderAndKeepsThem) {
    // The regional default puts the month first.
    constexpr RejectedCase kCases[]{
        {"13", "0", "1994", "Illegal Day Was Entered"},  // the day is checked first
        {"13", "5", "1994", "Illegal Month Was Entered"},
        {"2", "5", "90", "Illegal Year Was Entered"},
        {"2", "32", "1994", "Illegal Day Was Entered"},
        {"x", "5", "1994", "Illegal Month Was Entered"},  // not a number reads as 0
        {"2", "5", "1988", "Illegal Year Was Entered"},
    };
    for (const RejectedCase& c : kCases) {
        // After the message box is answered, the dialog must still be open with the typed text in
        // it; show records that before Cancel closes it. Leaving through the menu then proves that
        // a rejected date does not trigger the quit question.
        const RunResult r =
            Start(DateScript(c.month, c.day, c.year) + "press OK\nshow\npress 2\nmenu CM_EXIT\n");
        EXPECT_EQ(r.code, 0) << r.Text();
        const std::string box =
            std::string(R"(msgbox "System Date NOT Changed" ")") + c.message + R"(" OK question)";
        EXPECT_EQ(r.Count(box), 1) << c.month << "/" << c.day << "/" << c.year << "\n" << r.Text();
        EXPECT_TRUE(r.Has(std::string(R"(  501 edit ")") + c.month + R"(" limit=2)")) << r.Text();
        EXPECT_TRUE(r.Has("help quit"));
        EXPECT_TRUE(r.Has("close DLG_ENTERDATE 0"));
        EXPECT_FALSE(r.Has(kQuitQuestion)) << "no date was set";
    }
}

TEST_F(Scenario, SetSystemDateMovesTheVirtualClockAndExitThenAsks) {
    // A two-digit year from 91 on stands for the 1990s; the time of day stays.
    const RunResult r =
        Start(DateScript("3", "15", "93") +
              "expect none\nshow main\nmenu CM_EXIT\nexpect text \"Do You Really Want To Quit\"\n"
              "press Cancel\nexpect none\nkey Alt+x\npress OK\n");
    EXPECT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has("close DLG_ENTERDATE 1")) << r.Text();
    EXPECT_TRUE(r.Has(R"(face " March 1993 ")")) << r.Text();
    EXPECT_TRUE(r.Has(R"(face "Monday")"));
    EXPECT_TRUE(r.Has(R"(face " 15 ")"));
    EXPECT_TRUE(r.Has(R"(face " 9:00 AM")"));
    // One question comes from the menu command and is cancelled, the other from Alt+x and is
    // confirmed. The program therefore has to survive the first and end after the second.
    EXPECT_EQ(r.Count(kQuitQuestion), 2);
    EXPECT_TRUE(r.Has("main destroyed"));
}

TEST_F(Scenario, SetSystemDateFollowsTheDayFirstOrder) {
    Regional("sShortDate=dd/MM/yyyy\n");
    // The limits belong to the date parts and not to the positions: two characters for day and
    // month, four for the year.
    const RunResult r = Start(
        "menu CM_SET_SYSTEM_DATE\nshow\ntype FIRST \"123\"\ntype SECOND \"1\"\ntype THIRD "
        "\"20011\"\npress 1\n"
        "expect none\nshow main\n");
    EXPECT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(R"(  104 static " Day")")) << r.Text();
    EXPECT_TRUE(r.Has(R"(  105 static " Month")"));
    EXPECT_TRUE(r.Has(R"(  106 static " Year")"));
    EXPECT_TRUE(r.Has(R"(  503 edit "" limit=4)"));
    // The field limits cut 123 to 12 and 20011 to 2001: 12 January 2001.
    EXPECT_TRUE(r.Has(R"(face " January 2001 ")")) << r.Text();
    EXPECT_TRUE(r.Has(R"(face " 12 ")"));
}

TEST_F(Scenario, SetSystemDateFollowsTheYearFirstOrder) {
    // With the year in front the limit of 4 moves to field 501, and the last field, now the day,
    // takes 2.
    Regional("sShortDate=yyyy-MM-dd\nsDate=-\n");
    const RunResult r = Start("menu CM_SET_SYSTEM_DATE\nshow\npress 2\n");
    EXPECT_TRUE(r.Has(R"(  104 static " Year")")) << r.Text();
    EXPECT_TRUE(r.Has(R"(  501 edit "" limit=4)"));
    EXPECT_TRUE(r.Has(R"(  503 edit "" limit=2)"));
}

TEST_F(Scenario, ADateTheSystemRefusesIsReportedAndNothingChanges) {
    // 31 February passes the field checks, but no clock can be set to it.
    Regional("sShortDate=dd/MM/yyyy\n");
    const RunResult r =
        Start(DateScript("31", "2", "1994") +
              "press OK\nexpect caption \"Set System Date\"\npress 2\nshow main\nmenu CM_EXIT\n");
    EXPECT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(
        R"(msgbox "System Date NOT Changed" "The System Refused To Set This Date" OK question)"))
        << r.Text();
    EXPECT_TRUE(r.Has(R"(face " December 2026 ")"));
    EXPECT_FALSE(r.Has(kQuitQuestion));
    EXPECT_TRUE(r.Has("main destroyed"));
}

TEST_F(Scenario, SetSystemDateHelpAndCancel) {
    const RunResult r = Start(
        "menu CM_SET_SYSTEM_DATE\nkey Enter\nexpect none\nmenu CM_SET_SYSTEM_DATE\npress "
        "998\npress 2\n");
    // Cancel is the default button.
    EXPECT_EQ(r.Count("close DLG_ENTERDATE 0"), 2) << r.Text();
    EXPECT_TRUE(r.Has(R"(help key "Set system date")"));
}

// ---- About, How, caveat
// ------------------------------------------------------------------------------

TEST_F(Scenario, AboutShowsTheDateAndVersionLines) {
    // Enter alone closes the dialog with 1, so the button with the farewell text is the default
    // one.
    const RunResult r = Start("menu CM_ABOUT\nshow\nkey Enter\nexpect none\n");
    EXPECT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(R"(  100 static "Vog")")) << r.Text();
    EXPECT_TRUE(r.Has(R"(  111 static "08/07/93")"));
    EXPECT_TRUE(r.Has(R"(  211 static "Version 8.1")"));
    EXPECT_TRUE(r.Has(R"(  1 button "Ave Atque Vale")"));
    EXPECT_TRUE(r.Has("close dlg_about 1"));
}

TEST_F(Scenario, HowShowsBothDialogsOneAfterTheOther) {
    // The first dialog is left with Escape and ends with 0, yet the second still opens: the result
    // of the first does not decide about the next.
    const RunResult r = Start(
        "menu CM_HOW_TO_RESET\nexpect text \"install-autostart\"\nkey Escape\n"
        "expect text \"vog N\"\nexpect text \"Finem Respice\"\npress 1\nexpect none\n");
    EXPECT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(R"(open dlg_how "How")"));
    EXPECT_TRUE(r.Has("close dlg_how 0"));
    EXPECT_TRUE(r.Has(R"(open dlg_how2 "How")"));
    EXPECT_TRUE(r.Has("close dlg_how2 1"));
}

TEST_F(Scenario, TheCaveatClosesOnlyThroughOk) {
    // The caption is checked right after Escape, which shows that the key was ignored. Help leaves
    // the dialog open as well, and button 1 then ends it.
    const RunResult r = Start(
        "menu CM_CAVEAT\nkey Escape\nexpect caption \"Caveat Emptor\"\npress 998\npress 1\nexpect "
        "none\n");
    EXPECT_EQ(r.code, 0) << r.Text();
    EXPECT_TRUE(r.Has(R"(help key "Caveat Emptor")"));
    EXPECT_TRUE(r.Has("close DLG_CAVEAT 1"));
}

}  // namespace
}  // namespace menus_test
