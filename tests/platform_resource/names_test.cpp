// Names in the script: controls named within their dialog, commands named in COMMANDS tables and
// used by menus and accelerator tables, and menus and tables joined from several scripts.
#include <gtest/gtest.h>

#include <string>

#include "platform/resource/resource.h"
#include "platform/win.h"

using namespace platform::resource;

namespace {

// Checks how names in scripts are resolved, both inside one text and across several registered
// ones. A test either hands a script to Parse and inspects the result, or calls RegisterScript and
// then looks things up with FindControlId, FindMenu or FindAccelerators. Registered scripts
// outlive a single test, so the fixture empties the registry before and after each one; otherwise
// a menu left by one test could satisfy an INSERT in the next. Names inside one script are settled
// by Parse, while an INSERT is followed when the menu or table is looked up.
class Names : public ::testing::Test {
  protected:
    void SetUp() override { ClearScripts(); }
    void TearDown() override { ClearScripts(); }
};

// The menu and the table use the names before the COMMANDS table that gives them.
constexpr std::string_view kJob = R"(
MENU JOB_POPUPS
  POPUP "&Work"
    ITEM "Log O&n" CM_LOG_ON
    INSERT JOB_MORE
  END
END
MENU JOB_MORE
  ITEM "&List" 48
END
ACCELERATORS JOBACC
  F2 CM_LOG_ON SHIFT
END
COMMANDS JOB
  CM_LOG_ON 46
END
DIALOG DLG_EDITDATE 0 0 10 10
  CONTROL 113 NOTICE "EDIT" "" 0 0 1 1
  CONTROL 114 "EDIT" "" 0 0 1 1
END
DIALOG DLG_ONEWEEKDAY 0 0 10 10
  CONTROL 113 TEXT "EDIT" "" 0 0 1 1
END
)";

// JOB_POPUPS and JOBACC are not in this text: they come from kJob, so the inserts can be filled
// only once both scripts are registered. CM_EXIT has its number in this script's own table.
constexpr std::string_view kShell = R"(
MENU JOBMENU
  POPUP "&File"
    ITEM "E&xit" CM_EXIT
  END
  INSERT JOB_POPUPS
  ITEM "&Help!" 98 HELP
END
ACCELERATORS VOGACC
  F1 98
  INSERT JOBACC
  "x" CM_EXIT ALT
END
COMMANDS SHELL
  CM_EXIT 99
END
)";

TEST_F(Names, CommandNamesReadAsTheirNumbers) {
    ParseError error;
    const auto script = Parse(kJob, &error);
    ASSERT_TRUE(script) << error.line << ": " << error.message;
    ASSERT_EQ(script->commands.size(), 1u);
    EXPECT_EQ(script->commands[0].commands, (std::vector<CommandTemplate>{{"CM_LOG_ON", 46}}));
    // The menu item and the F2 entry stand above the COMMANDS table in the text, yet both must
    // hold 46, so a name may be used before it is given.
    EXPECT_EQ(script->menus[0].items[0].items[0].id, 46u);
    EXPECT_EQ(script->accelerators[0].entries[0].command, 46u);
    // A control's name is its dialog's: the same number may bear another name elsewhere.
    EXPECT_EQ(script->dialogs[0].controlNames, (std::vector<ControlName>{{"NOTICE", 113}}));
    EXPECT_EQ(script->dialogs[1].controlNames, (std::vector<ControlName>{{"TEXT", 113}}));
}

TEST_F(Names, ControlsAreFoundByNameInTheirDialog) {
    RegisterScript("job.rc", kJob);
    EXPECT_EQ(FindControlId("DLG_EDITDATE", "NOTICE"), 113);
    // Dialog and control names are matched without regard to case.
    EXPECT_EQ(FindControlId("dlg_editdate", "notice"), 113);
    EXPECT_EQ(FindControlId("DLG_ONEWEEKDAY", "NOTICE"), std::nullopt);
    EXPECT_EQ(FindControlId("DLG_ONEWEEKDAY", "TEXT"), 113);
    EXPECT_EQ(FindControlId("DLG_NONE", "TEXT"), std::nullopt);
}

TEST_F(Names, AMenuBarAndATableAreJoinedFromSeveralScripts) {
    // The script holding the INSERT lines is registered first, before the menus they name exist.
    RegisterScript("shell.rc", kShell);
    RegisterScript("job.rc", kJob);
    const MenuTemplate* bar = FindMenu("JOBMENU");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->items.size(), 3u);
    EXPECT_EQ(bar->items[0].items[0].id, 99u);
    EXPECT_EQ(bar->items[1].text, "&Work");
    EXPECT_EQ(bar->items[1].flags, unsigned{MF_POPUP});
    // The insert inside the inserted menu is followed too: "Log O&n" is JOB_POPUPS's own item and
    // "&List" comes from JOB_MORE.
    ASSERT_EQ(bar->items[1].items.size(), 2u);
    EXPECT_EQ(bar->items[1].items[0].id, 46u);
    EXPECT_EQ(bar->items[1].items[1].text, "&List");  // inserted twice over
    EXPECT_EQ(bar->items[2].flags, unsigned{MF_HELP});
    EXPECT_EQ(FindMenu("JOBMENU"), bar);  // joined once, kept

    const AccelTableTemplate* table = FindAccelerators("VOGACC");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->inserts.empty());
    // The inserted entry takes the place of its INSERT line, giving the commands 98, 46, 99 in
    // that order.
    ASSERT_EQ(table->entries.size(), 3u);
    EXPECT_EQ(table->entries[0].command, 98u);
    EXPECT_EQ(table->entries[1].command, 46u);
    EXPECT_EQ(table->entries[1].flags, unsigned{FVIRTKEY | FSHIFT});
    EXPECT_EQ(table->entries[2].command, 99u);
}

TEST_F(Names, AnInsertOfNothingOrACycleIsReportedAndLeftOut) {
    RegisterScript("loop.rc",
                   "MENU A\n  ITEM \"a\" 1\n  INSERT B\n  INSERT NONE\nEND\n"
                   "MENU B\n  INSERT A\nEND\n");
    // The messages are written while FindMenu joins the menu, so the capture must surround that
    // call.
    testing::internal::CaptureStderr();
    const MenuTemplate* menu = FindMenu("A");
    const std::string messages = testing::internal::GetCapturedStderr();
    ASSERT_NE(menu, nullptr);
    // A inserts B and B inserts A, so item 1 may turn up again at deeper levels before the limit
    // stops it. Hence just the first item is checked, not how many there are.
    EXPECT_EQ(menu->items.front().id, 1u);
    EXPECT_NE(messages.find("INSERT NONE names no menu"), std::string::npos) << messages;
    EXPECT_NE(messages.find("nests too deeply"), std::string::npos) << messages;
    for (const MenuItemTemplate& item : menu->items) EXPECT_EQ(item.flags & kMenuInsert, 0u);
}

TEST_F(Names, ANumberOrANameTakenTwiceIsRefused) {
    // The first three cases show that numbers and names must be unique across all tables of a
    // script, with X and x counting as one name. The last is one past 65535, the largest value
    // that fits in 16 bits.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"COMMANDS A\nX 1\nEND\nCOMMANDS B\nY 1\nEND\n", "command 1 is named twice, X and Y"},
        {"COMMANDS A\nX 1\nEND\nCOMMANDS B\nx 2\nEND\n", "duplicate command name x"},
        {"COMMANDS A\nX 1\nX 2\nEND\n", "duplicate command name X"},
        {"COMMANDS A\nX 65536\nEND\n", "out of range"},
    };
    for (const auto& c : cases) {
        ParseError error;
        EXPECT_FALSE(Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

}  // namespace
