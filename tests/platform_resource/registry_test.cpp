// The registry: scripts registered as text, looked up across all of them.
#include <gtest/gtest.h>

#include "platform/resource/resource.h"

using namespace platform::resource;

namespace {

// Registers scripts as text or as finished templates and looks their resources up by kind and
// name. All lookups go to one registry shared by the process, so the fixture empties it on both
// sides of each test. Where two scripts hold the same name, the order of registration decides, and
// the caption shows which one answered.
class Registry : public ::testing::Test {
  protected:
    void SetUp() override { ClearScripts(); }
    void TearDown() override { ClearScripts(); }
};

constexpr std::string_view kFirst = R"(
DIALOG DLG_SHOWDATE 0 0 10 10
  CAPTION "first"
END
MENU AMENU
END
ACCELERATORS VOGACC
  F2 1
END
BITMAP 1205 1 1
  f
END
)";

// Shares DLG_SHOWDATE with kFirst under a different caption and adds DLG_OTHER, which only this
// script has.
constexpr std::string_view kSecond = R"(
DIALOG DLG_SHOWDATE 0 0 10 10
  CAPTION "second"
END
DIALOG DLG_OTHER 0 0 10 10
END
)";

// Case is ignored but the whole name must match, so a name short of its last letter finds nothing,
// and neither does an empty one.
TEST_F(Registry, FindsEachKindByNameRegardlessOfCase) {
    RegisterScript("first.rc", kFirst);
    ASSERT_NE(FindDialog("DLG_SHOWDATE"), nullptr);
    EXPECT_EQ(FindDialog("dlg_showdate"), FindDialog("DLG_SHOWDATE"));
    ASSERT_NE(FindMenu("AMENU"), nullptr);
    ASSERT_NE(FindAccelerators("VOGACC"), nullptr);
    EXPECT_EQ(FindAccelerators("VOGACC")->entries.size(), 1u);
    ASSERT_NE(FindImage("1205"), nullptr);
    EXPECT_EQ(FindImage("1205")->pixels.front(), 0xFFFFFFFFu);
    // Each kind has its own names.
    EXPECT_EQ(FindMenu("DLG_SHOWDATE"), nullptr);
    EXPECT_EQ(FindImage("AMENU"), nullptr);
    EXPECT_EQ(FindDialog("DLG_SHOWDAT"), nullptr);
    EXPECT_EQ(FindDialog(""), nullptr);
}

// A pointer from FindDialog must stay valid and unchanged when another script is registered later,
// as the caller may still hold it.
TEST_F(Registry, SearchesEveryScriptAndTheFirstRegisteredWins) {
    RegisterScript("first.rc", kFirst);
    const DialogTemplate* before = FindDialog("DLG_SHOWDATE");
    ASSERT_NE(before, nullptr);
    testing::internal::CaptureStderr();
    RegisterScript("second.rc", kSecond);
    EXPECT_EQ(FindDialog("DLG_SHOWDATE"), before);  // still the first, at the same address
    EXPECT_EQ(before->caption, "first");
    ASSERT_NE(FindDialog("DLG_OTHER"), nullptr);
    // A name in two scripts is ambiguous, so it is reported.
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("second.rc: dialog DLG_SHOWDATE is also in first.rc, which is used"),
              std::string::npos)
        << message;
}

// The capture spans the lookups because the bad STYLE line is reported when X is read, not
// necessarily at registration.
TEST_F(Registry, ABrokenScriptIsLeftOutAndTheOthersServe) {
    testing::internal::CaptureStderr();
    RegisterScript("broken.rc", "DIALOG X 0 0 1 1\n  STYLE WS_NOPE\nEND\n");
    RegisterScript("second.rc", kSecond);
    EXPECT_EQ(FindDialog("X"), nullptr);
    EXPECT_NE(FindDialog("DLG_OTHER"), nullptr);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("broken.rc:2: unknown style WS_NOPE"), std::string::npos) << message;
}

// Templates added directly and scripts registered as text live side by side, and ClearScripts
// removes both.
TEST_F(Registry, AddScriptAndClearScripts) {
    Script script;
    script.menus.push_back({"JOBMENU", {}});
    AddScript(std::move(script));
    RegisterScript("first.rc", kFirst);
    EXPECT_NE(FindMenu("JOBMENU"), nullptr);
    EXPECT_NE(FindMenu("AMENU"), nullptr);
    ClearScripts();
    EXPECT_EQ(FindMenu("JOBMENU"), nullptr);
    EXPECT_EQ(FindMenu("AMENU"), nullptr);
}

// Blocks are read at lookup, long after registration. Overwriting the string in place with the
// same length turns it into one long comment, so a registry that merely pointed at it would find
// no DLG_OTHER.
TEST_F(Registry, KeepsItsOwnCopyOfTheText) {
    std::string text(kSecond);
    RegisterScript("second.rc", text);
    text.assign(text.size(), '#');
    EXPECT_NE(FindDialog("DLG_OTHER"), nullptr);
}

}  // namespace
