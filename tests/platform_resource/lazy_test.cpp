// The lazy registry: a script's index leads each lookup to one block, read once; a block that
// fails is missing and the rest serve.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resource/resource.h"
#include "platform/resource/script_index.h"

using namespace platform::resource;

namespace {

// The registry belongs to the whole process. Clearing it on both sides keeps scripts of other
// tests out of these lookups, and these scripts out of theirs.
class LazyRegistry : public ::testing::Test {
  protected:
    void SetUp() override { ClearScripts(); }
    void TearDown() override { ClearScripts(); }
};

// An index as vog-rc writes it, kept for as long as the registry may use it.
class BuiltIndex {
  public:
    // Runs the scanner over the text and copies each block it finds into the form RegisterScript
    // and ParseBlock take. Offsets, lengths and lines refer to `text`, so the index is good only
    // together with that same text.
    explicit BuiltIndex(std::string_view text) : scanned_(detail::ScanScript(text).blocks) {
        for (const detail::ScannedBlock& b : scanned_) {
            blocks_.push_back({b.kind, b.name, b.offset, b.length, b.line});
        }
    }
    // A view into this object: it must not be used after the BuiltIndex is gone.
    std::span<const Block> blocks() const { return blocks_; }

  private:
    // Kept beside blocks_ and left unchanged after the constructor, so that anything in a Block
    // that points to the scanned data stays valid.
    std::vector<detail::ScannedBlock> scanned_;
    std::vector<Block> blocks_;
};

// Statements that read alone exactly as in the whole script: a byte-order mark, CRLF line
// ends, nested popups, an END key, comments after END, hex names, no newline at the end.
const std::string kTricky =
    "\xEF\xBB\xBF# resources\r\n"
    "MENU AMENU\r\n"
    "  POPUP \"&File\"\r\n"
    "    POPUP \"&Deeper\"  # nested\r\n"
    "      ITEM \"END\" 1\r\n"
    "    END\r\n"
    "  END   # the File popup\r\n"
    "  ITEM \"&Help\" 2 HELP\r\n"
    "END\r\n"
    "ACCELERATORS VOGACC\n"
    "  END 7\n"
    "  VK_END 8 SHIFT\n"
    "END\n"
    "\n"
    "BITMAP 0x4B5 2 1\n"
    "  9f\n"
    "END\n"
    "DIALOG D 0 0 10 10\n"
    "  CAPTION \"# not a comment\"\n"
    "  CONTROL 1 \"CclBtn\" \"END\" 0 0 1 1\n"
    "END";

// Parses the script once as a whole and once block by block from the index, and compares the
// results. The scanner must find each block's real end among nested popups, a key called END and
// "END" in quotes.
TEST(ScanScript, EachBlockReadsAloneAsInTheWholeScript) {
    ParseError error;
    const auto whole = Parse(kTricky, &error);
    ASSERT_TRUE(whole) << error.line << ": " << error.message;
    const BuiltIndex index(kTricky);
    ASSERT_EQ(index.blocks().size(), 4u);
    // Not an ASSERT inside, since that cannot leave a function that returns a value. A failed
    // block yields an empty Parsed instead, and the comparison goes on.
    const auto read = [&](std::size_t i) {
        const auto parsed = detail::ParseBlock(index.blocks()[i], kTricky, &error);
        EXPECT_TRUE(parsed) << error.line << ": " << error.message;
        return parsed.value_or(detail::Parsed{});
    };
    // std::get throws when the block was read as another kind, so these lines check the kind as
    // well as the content.
    EXPECT_EQ(std::get<MenuTemplate>(read(0)), whole->menus.at(0));
    EXPECT_EQ(std::get<AccelTableTemplate>(read(1)), whole->accelerators.at(0));
    EXPECT_EQ(std::get<ImageTemplate>(read(2)), whole->images.at(0));
    EXPECT_EQ(std::get<DialogTemplate>(read(3)), whole->dialogs.at(0));
    // The index holds numeric names in decimal: 0x4B5 = 4*256 + 11*16 + 5 = 1205.
    EXPECT_EQ(index.blocks()[2].name, "1205");
    // Lines count from the start of the whole script, with comments and blank lines included.
    EXPECT_EQ(index.blocks()[2].line, 15);
}

TEST_F(LazyRegistry, ALookupReadsOnlyItsBlockAndOnlyOnce) {
    const std::string text =
        "DIALOG GOOD 0 0 10 10\nEND\n"
        "DIALOG BAD 0 0 10 10\n  STYLE WS_NOPE\nEND\n"
        "ICON BROKEN\n  not pixels\nEND\n";
    testing::internal::CaptureStderr();
    RegisterScript("lazy.rc", text);
    const DialogTemplate* good = FindDialog("good");
    ASSERT_NE(good, nullptr);
    // The same pointer for another spelling: names ignore case, and the second lookup returns the
    // stored dialog instead of reading the block again.
    EXPECT_EQ(FindDialog("GOOD"), good);
    // Neither broken block has been read.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    testing::internal::CaptureStderr();
    EXPECT_EQ(FindDialog("BAD"), nullptr);
    EXPECT_EQ(FindDialog("BAD"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "resource script lazy.rc:4: unknown style WS_NOPE\n");
    // The failed lookup in between has not moved the dialog handed out before.
    EXPECT_EQ(FindDialog("GOOD"), good);
}

TEST_F(LazyRegistry, ABrokenBlockIsMissingAndTheOthersServe) {
    const std::string text =
        "MENU OPEN\n"               // 1: never closed: its block runs into line 3
        "  ITEM \"a\" 1\n"          // 2
        "DIALOG AFTER 0 0 10 10\n"  // 3
        "END\n"                     // 4
        "WINDOW W\n"                // 5: not a statement
        "DIALOG after 0 0 10 10\n"  // 6: the same name again
        "END\n"                     // 7
        "BITMAP 0 1 1\n"            // 8: no such number
        "  0\n"                     // 9
        "END\n"                     // 10
        "BITMAP 2 1 1\n"            // 11
        "  0\n"                     // 12
        "END\n";                    // 13
    testing::internal::CaptureStderr();
    RegisterScript("faults.rc", text);
    // Found although the menu before it is never closed: the dialog's first line starts a block of
    // its own in the index.
    ASSERT_NE(FindDialog("AFTER"), nullptr);
    // Of two blocks with the same name the first one serves; the spelling tells which it was, as
    // the second is written "after".
    EXPECT_EQ(FindDialog("AFTER")->name, "AFTER");
    EXPECT_NE(FindImage("2"), nullptr);
    EXPECT_EQ(FindMenu("OPEN"), nullptr);
    EXPECT_EQ(FindImage("0"), nullptr);
    const std::string messages = testing::internal::GetCapturedStderr();
    for (const char* expected : {
             "faults.rc:5: unknown statement WINDOW",
             "faults.rc:6: duplicate dialog name after",
             "faults.rc:8: bitmap name 0 is out of range [1, 65535]",
             "faults.rc:3: DIALOG inside MENU OPEN (END missing?)",
         }) {
        EXPECT_NE(messages.find(expected), std::string::npos) << expected << "\n" << messages;
    }
}

constexpr std::string_view kFirst =
    "DIALOG DLG_SHARED 0 0 10 10\n  CAPTION \"first\"\nEND\n"
    "MENU FIRSTMENU\nEND\n";
// Its DLG_SHARED is broken, which the clash report does not need to know.
constexpr std::string_view kSecond =
    "DIALOG dlg_shared 0 0 10 10\n  STYLE WS_NOPE\nEND\n"
    "DIALOG DLG_SECOND 0 0 10 10\nEND\n"
    "MENU FirstMenu\nEND\n";

// Registers one script with a ready index, one without, and adds a third already parsed, to show
// that lookups treat them alike: the script that came first wins a shared name, and the later one
// is reported.
TEST_F(LazyRegistry, IndexedAndRunTimeScriptsKeepTheirOrderAndReportClashes) {
    const BuiltIndex firstIndex(kFirst);
    testing::internal::CaptureStderr();
    RegisterScript("first.rc", kFirst, firstIndex.blocks());
    RegisterScript("second.rc", kSecond);
    Script added;
    added.dialogs.resize(2);
    // Clashes with second.rc on purpose; the caption is there to show which of the two a lookup
    // returns.
    added.dialogs[0].name = "DLG_SECOND";
    added.dialogs[0].caption = "added";
    added.dialogs[1].name = "DLG_ADDED";
    AddScript(std::move(added));

    ASSERT_NE(FindDialog("Dlg_Shared"), nullptr);
    EXPECT_EQ(FindDialog("Dlg_Shared")->caption, "first");
    ASSERT_NE(FindDialog("dlg_second"), nullptr);
    // An empty caption means the dialog of second.rc, as the added one would say "added".
    EXPECT_EQ(FindDialog("dlg_second")->caption, "");
    // The clash costs the added script only the name in question; its other dialog is still found.
    EXPECT_NE(FindDialog("DLG_ADDED"), nullptr);
    EXPECT_NE(FindMenu("FIRSTMENU"), nullptr);
    // The whole output is compared, so it also shows that the broken dlg_shared was not read: its
    // unknown style would have added a message.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "resource script second.rc: dialog dlg_shared is also in first.rc, which is used\n"
              "resource script second.rc: menu FirstMenu is also in first.rc, which is used\n"
              "resource script (added): dialog DLG_SECOND is also in second.rc, which is used\n");
}

// The same two scripts the other way round. The broken dialog now comes first, so the lookup reads
// it, reports it and goes on to first.rc.
TEST_F(LazyRegistry, ABrokenBlockLeavesTheNameToTheNextScript) {
    testing::internal::CaptureStderr();
    RegisterScript("second.rc", kSecond);
    RegisterScript("first.rc", kFirst);
    ASSERT_NE(FindDialog("DLG_SHARED"), nullptr);
    EXPECT_EQ(FindDialog("DLG_SHARED")->caption, "first");
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("second.rc:2: unknown style WS_NOPE"), std::string::npos) << messages;
}

TEST_F(LazyRegistry, AnIndexThatDoesNotFitItsTextIsReported) {
    constexpr std::string_view kText = "MENU M\nEND\nMENU N\nEND\n";
    const Block wrong[] = {
        {Kind::Menu, "M", 4, 7, 1},      // not at a line's start
        {Kind::Dialog, "N", 11, 11, 3},  // a menu, not a dialog
        {Kind::Menu, "X", 11, 11, 3},    // another name
        {Kind::Menu, "Y", 11, 1000, 3},  // past the end
    };
    testing::internal::CaptureStderr();
    RegisterScript("wrong.rc", kText, wrong);
    EXPECT_EQ(FindMenu("M"), nullptr);
    EXPECT_EQ(FindDialog("N"), nullptr);
    EXPECT_EQ(FindMenu("X"), nullptr);
    EXPECT_EQ(FindMenu("Y"), nullptr);
    const std::string messages = testing::internal::GetCapturedStderr();
    // The line in the report comes from the index entry: 1 for the first, 3 for the other three.
    EXPECT_NE(messages.find("wrong.rc:1: the script's index does not match its text"),
              std::string::npos)
        << messages;
    EXPECT_NE(messages.find("wrong.rc:3: the script's index does not match its text"),
              std::string::npos)
        << messages;
}

}  // namespace
