// The program's help file: a topic for every keyword the program opens help at (taken from the
// program's own table), installed at the help path when missing and never over the user's own,
// and shown by the viewer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/help/help_document.h"
#include "shell/help_install.h"
#include "shell/help_keyword_tables.h"
#include "tests/scenario/program_run.h"

namespace {

namespace fs = std::filesystem;
using scenario::ReadText;

TEST(HelpFile, EveryKeywordTheProgramOpensHelpAtHasItsTopic) {
    const auto parsed = platform::help::ParseHelp(EmbeddedHelpFile());
    ASSERT_TRUE(parsed.document) << parsed.error.line << ": " << parsed.error.message;
    for (const auto table : kHelpKeywordTables) {
        for (const std::string_view keyword : table) {
            const platform::help::Topic* topic = parsed.document->Find(keyword);
            ASSERT_NE(topic, nullptr) << keyword;
            EXPECT_GT(topic->blocks.size(), 1u) << keyword << ": a topic with no text";
        }
    }
    EXPECT_EQ(EmbeddedHelpFile(), ReadText(fs::path(VOG_SOURCE) / "resources" / "vog.hlp"));
}

TEST(HelpFile, IsWrittenWhereNoneIsAndNeverOverTheUsersOwn) {
    const fs::path dir = scenario::FreshDirectory("help-install");
    const fs::path path = dir / "vog.hlp";
    ASSERT_TRUE(InstallHelpFile(path.string()));
    EXPECT_EQ(ReadText(path), EmbeddedHelpFile());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "my own notes";
    EXPECT_TRUE(InstallHelpFile(path.string()));
    EXPECT_EQ(ReadText(path), "my own notes");
    // Something else in its place (here a directory) is left alone, and no work file stays.
    fs::remove(path);
    fs::create_directory(path);
    InstallHelpFile(path.string());
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

// Through the real program: the first start installs the help file; Help! shows its contents,
// and help from a dialog opens the dialog's topic beside it.
TEST(HelpFile, TheProgramInstallsItAndShowsItsTopics) {
    const fs::path home = scenario::FreshDirectory("help-run");
    const auto first = scenario::RunProgram(VOG_PROGRAM, home, "2026-03-02 09:00", std::nullopt);
    EXPECT_EQ(first.code, 0) << first.Text();
    EXPECT_EQ(ReadText(home / "vog.hlp"), EmbeddedHelpFile());
    // No notice when a day has nothing for the user, so that no message box stands in the way.
    std::string ini = ReadText(home / "vog.ini");
    const auto notice = ini.find("Notice=HasNotice");
    ASSERT_NE(notice, std::string::npos) << ini;
    ini.replace(notice, std::string("Notice=HasNotice").size(), "Notice=NoNotice");
    std::ofstream(home / "vog.ini", std::ios::binary | std::ios::trunc) << ini;

    const auto run =
        scenario::RunProgram(VOG_PROGRAM, home, "2026-03-02 09:00",
                             "key F1\nshow\ncommand CM_ADD_EVENT\npress 998\nshow\npress 2\n");
    EXPECT_EQ(run.code, 0) << run.Text();
    EXPECT_TRUE(run.Has("help index"));
    EXPECT_TRUE(run.Has("window HELP \"Date Vog Help\"")) << run.Text();
    EXPECT_TRUE(run.Has("  105 helptopic \"Date Vog Help\"")) << run.Text();
    EXPECT_TRUE(run.Has("help key \"Add Event\""));
    // The dialog keeps the script's attention; the help window stands beside it.
    EXPECT_TRUE(run.Has("window DLG_EDITDATE \"Add / Edit  Event\"")) << run.Text();
    EXPECT_TRUE(run.Has("help quit"));
    fs::remove_all(home);
}

}  // namespace
