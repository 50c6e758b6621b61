// The help viewer behind WinHelp: opened at a keyword, the contents for an unknown one, links
// followed by keyboard and mouse, Back, search, a damaged file, and closing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../platform_controls/fixture.h"

namespace {

// Drives the viewer from outside, through WinHelp calls and window messages, and reads the result
// back from the page window as a description string and a list of laid-out lines. The fixture
// writes this text to a file before each test, and a test may overwrite or delete that file before
// it opens the viewer. Window handles are looked up again at each use, so the helpers also work
// after the viewer has closed and reopened. The last test opens the program's own help file
// instead and counts pixels.
constexpr char kHelp[] =
    "help 1\ntitle Demo Help\ncontents Contents\n"
    "topic Contents\n# Contents\nSee {the second topic|Second} or {Third}.\n"
    "topic Second\n# The Second Topic\nIt says something useful.\n"
    "topic Third\n# Third\nBack to {Contents}.\n";

class HelpViewerTest : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        // The test's name in the path keeps tests that run side by side in separate processes off
        // each other's file.
        path = ::testing::TempDir() +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".hlp";
        Write(kHelp);
    }
    void TearDown() override {
        // The result is ignored because a test may have deleted the file already.
        std::remove(path.c_str());
        ControlsTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // viewer opens it. Binary mode keeps control bytes and line ends as given.
    void Write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }

    static HWND Viewer() { return platform::controls::HelpViewerWindow(); }
    // 105 is the page; the tests also use 102 for Back, 103 for the search field and 104 for the
    // search command.
    static HWND View() { return GetDlgItem(Viewer(), 105); }
    // Gives a description such as helptopic "Third", not the bare title, so comparisons need the
    // prefix and the quotes.
    static std::string Title() { return Describe(View()); }
    // The topic's text after its title, its wrapped lines joined again.
    static std::string Text() {
        const auto lines = Lines();
        std::string text;
        // Starts at 1 to leave the title out. The blank between lines lets a phrase be found even
        // where it wraps: "is" and "damaged" on two lines still read "is damaged".
        for (std::size_t i = 1; i < lines.size(); ++i) text += (i > 1 ? " " : "") + lines[i];
        return text;
    }
    static std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        // The page fills the vector through the pointer in LPARAM. SendMessage returns only after
        // the message is handled, so a local vector lives long enough.
        SendMessage(View(), WM_PLATFORM_LINES, 0, reinterpret_cast<LPARAM>(&lines));
        return lines;
    }
    // A key as the message loop delivers it to the topic view, which has the viewer's focus.
    static void Key(UINT key) {
        // Dispatched directly to the page, past the queue, so the key arrives whether or not the
        // page has the focus.
        MSG msg{View(), WM_KEYDOWN, key, 0, 0, {}};
        DispatchMessage(&msg);
    }
    bool Open(const char* keyword) const {
        // HELP_KEY takes its keyword as a pointer cast to an integer; the string must stay valid
        // for the call.
        return WinHelp(nullptr, path.c_str(), HELP_KEY,
                       reinterpret_cast<std::uintptr_t>(keyword)) != FALSE;
    }

    std::string path;
};

TEST_F(HelpViewerTest, OpensAtTheKeywordsTopicTitledFromTheFile) {
    // In lower case on purpose: the file says "Second".
    ASSERT_TRUE(Open("second"));
    ASSERT_NE(Viewer(), nullptr);
    char caption[64];
    GetWindowText(Viewer(), caption, sizeof caption);
    EXPECT_STREQ(caption, "Demo Help");
    EXPECT_EQ(Title(), "helptopic \"The Second Topic\"");
    const std::vector<std::string> lines = {"The Second Topic", "It says something useful."};
    EXPECT_EQ(Lines(), lines);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Viewer(), 102)));  // nothing to go back to
    // The transcript line stays exactly as it was.
    EXPECT_EQ(transcript.front(), "help key \"second\"");
    // A second call reuses the one viewer.
    HWND first = Viewer();
    ASSERT_TRUE(Open("Third"));
    EXPECT_EQ(Viewer(), first);
    EXPECT_EQ(Title(), "helptopic \"Third\"");
}

TEST_F(HelpViewerTest, AnUnknownKeywordShowsTheContentsWithTheKeywordInTheSearchField) {
    // No topic in the sample has this keyword, yet the call still succeeds.
    ASSERT_TRUE(Open("Hour Chime"));
    EXPECT_EQ(Title(), "helptopic \"Contents\"");
    char text[64];
    GetDlgItemText(Viewer(), 103, text, sizeof text);
    EXPECT_STREQ(text, "Hour Chime");
    ASSERT_TRUE(WinHelp(nullptr, path.c_str(), HELP_INDEX, 0));
    EXPECT_EQ(Title(), "helptopic \"Contents\"");
}

TEST_F(HelpViewerTest, LinksAreFollowedByKeyboardAndMouseAndBackReturns) {
    ASSERT_TRUE(Open("Contents"));
    EXPECT_EQ(platform::core::Find(Viewer())->focus, View()) << "the page has the keyboard first";
    Key(VK_TAB);  // the first link
    Key(VK_TAB);  // the second
    Key(VK_RETURN);
    EXPECT_EQ(Title(), "helptopic \"Third\"");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(Viewer(), 102)));
    Key(VK_BACK);
    EXPECT_EQ(Title(), "helptopic \"Contents\"");
    // A click on the words of the first link: find where they were laid out from the lines.
    platform::core::PaintNow(Viewer());
    bool followed = false;
    // Sweeps the top left 300 by 80 pixels in reading order and stops at the first click that
    // changes the topic. The link to the second topic comes before {Third} in the text, so it is
    // the one hit first.
    for (WORD y = 0; y < 80 && !followed; y += 2) {
        for (int x = 0; x < 300 && !followed; x += 4) {
            SendMessage(View(), WM_LBUTTONDOWN, 0, MAKELONG(static_cast<WORD>(x), y));
            followed = Title() != "helptopic \"Contents\"";
        }
    }
    EXPECT_EQ(Title(), "helptopic \"The Second Topic\"");
    SendMessage(Viewer(), WM_COMMAND, 102, 0);  // Back
    EXPECT_EQ(Title(), "helptopic \"Contents\"");
}

// The focused link has one frame around all its words, not one per word: on the row of the
// frame's top edge inside the page, one black run as wide as the whole link.
TEST_F(HelpViewerTest, AFocusedLinkOfSeveralWordsHasOneFrame) {
    ASSERT_TRUE(Open("Contents"));
    Key(VK_TAB);  // "the second topic"
    platform::core::PaintNow(Viewer());
    const platform::gdi::Surface* pixels = platform::core::WindowSurface(Viewer());
    ASSERT_NE(pixels, nullptr);
    RECT page{};
    GetWindowRect(View(), &page);
    POINT corner{page.left, page.top};
    ScreenToClient(Viewer(), &corner);
    corner.y += platform::core::MenuBarHeight(Viewer());
    const int width = page.right - page.left;
    const int height = page.bottom - page.top;
    // Runs of black pixels of at least a few pixels on each row inside the page's border.
    const auto runs = [&](int y) {
        std::vector<int> lengths;
        int run = 0;
        for (int x = 1; x < width - 1; ++x) {
            if (pixels->Pixel(corner.x + x, corner.y + y) == RGB(0, 0, 0)) {
                ++run;
                continue;
            }
            if (run >= 4) lengths.push_back(run);
            run = 0;
        }
        return lengths;
    };
    int frameRow = -1;
    int longest = 0;
    for (int y = 1; y < height - 1; ++y) {
        for (int length : runs(y)) {
            if (length > longest) {
                longest = length;
                frameRow = y;
            }
        }
    }
    ASSERT_GE(frameRow, 0) << "no frame drawn";
    EXPECT_EQ(runs(frameRow).size(), 1U) << "one frame on the link's row";
    EXPECT_GT(longest, 60) << "around all of \"the second topic\"";
}

// Alt and the underlined letter of Back and Contents press them, from the page and from the
// search field; the plain letter too while the page has the keyboard.
TEST_F(HelpViewerTest, TheMnemonicsOfBackAndContentsPressThem) {
    ASSERT_TRUE(Open("Third"));
    const auto key = [](HWND to, UINT message, char ch) {
        MSG msg{to, message, static_cast<WPARAM>(ch), 0, 0, {}};
        DispatchMessage(&msg);
    };
    key(View(), WM_SYSCHAR, 'C');
    EXPECT_EQ(Title(), "helptopic \"Contents\"");
    key(View(), WM_SYSCHAR, 'b');
    EXPECT_EQ(Title(), "helptopic \"Third\"");
    key(View(), WM_CHAR, 'c');
    EXPECT_EQ(Title(), "helptopic \"Contents\"");
    HWND search = GetDlgItem(Viewer(), 103);
    SetFocus(search);
    key(search, WM_SYSCHAR, 'B');
    EXPECT_EQ(Title(), "helptopic \"Third\"");
    key(search, WM_CHAR, 'c');  // typed into the field
    EXPECT_EQ(Title(), "helptopic \"Third\"");
}

TEST_F(HelpViewerTest, SearchFindsTopicsByKeywordTitleOrText) {
    ASSERT_TRUE(Open("Contents"));
    SetDlgItemText(Viewer(), 103, "topic");
    SendMessage(Viewer(), WM_COMMAND, 104, 0);
    EXPECT_EQ(Title(), "helptopic \"Search\"");
    const auto lines = Lines();
    // The title that holds the word first, then the topic whose text holds it.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "\x95 The Second Topic");
    EXPECT_EQ(lines[2], "\x95 Contents");
    SetDlgItemText(Viewer(), 103, "third");
    SendMessage(Viewer(), WM_COMMAND, 104, 0);  // an exact keyword goes straight to its topic
    EXPECT_EQ(Title(), "helptopic \"Third\"");
    SetDlgItemText(Viewer(), 103, "zebra");
    SendMessage(Viewer(), WM_COMMAND, 104, 0);
    EXPECT_NE(Text().find("No topic matches \"zebra\""), std::string::npos) << Text();
}

TEST_F(HelpViewerTest, ADamagedOrMissingFileShowsWhatIsWrongInPlaceOfTheTopic) {
    // A link to no topic, binary data, and a file cut off inside a word. The binary literal is
    // split because \x7f would otherwise take the E as a further hex digit, and its length of 7
    // keeps the trailing zeros.
    const std::string cases[] = {"help 1\ntitle T\ncontents C\ntopic C\n# C\nsee {Nowhere}\n",
                                 std::string("\x7f"
                                             "ELF\0\0\0",
                                             7),
                                 "help 1\ntitle T\ncon"};
    for (const std::string& text : cases) {
        Write(text);
        // WinHelp still reports success; the fault is shown as a page of its own.
        ASSERT_TRUE(Open("Second"));
        EXPECT_EQ(Title(), "helptopic \"Help Not Available\"");
        EXPECT_NE(Text().find("is damaged"), std::string::npos) << Text();
    }
    // The path is the same as before, so this passes only if the next call goes back to the disk.
    std::remove(path.c_str());
    ASSERT_TRUE(Open("Second"));
    EXPECT_NE(Text().find("cannot be opened"), std::string::npos) << Text();
}

TEST_F(HelpViewerTest, QuitAndEscapeCloseTheViewer) {
    ASSERT_TRUE(Open("Second"));
    EXPECT_TRUE(WinHelp(nullptr, path.c_str(), HELP_QUIT, 0));
    EXPECT_EQ(Viewer(), nullptr);
    ASSERT_TRUE(Open("Second"));
    SetFocus(View());
    Key(VK_ESCAPE);
    EXPECT_EQ(Viewer(), nullptr);
}

}  // namespace

namespace {

// The program's own help file drawn in the viewer: a page with blue links on white.
TEST_F(HelpViewerTest, TheProgramsHelpFileDrawsAsAPageWithLinks) {
    // Has to be set in the environment of the test run; without it the test fails rather than
    // being skipped.
    const char* source = std::getenv("VOG_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string file = std::string(source) + "/resources/vog.hlp";
    ASSERT_TRUE(
        WinHelp(nullptr, file.c_str(), HELP_KEY, reinterpret_cast<std::uintptr_t>("Add Event")));
    EXPECT_EQ(Title(), "helptopic \"Adding an event\"");
    const std::string shot = ::testing::TempDir() + "help_viewer.png";
    ASSERT_TRUE(platform::automation::Screenshot(Viewer(), shot));
    platform::core::PaintNow(Viewer());
    platform::gdi::Surface* surface = platform::core::WindowSurface(Viewer());
    ASSERT_NE(surface, nullptr);
    int blue = 0;
    int white = 0;
    for (int y = 0; y < surface->Height(); ++y) {
        for (int x = 0; x < surface->Width(); ++x) {
            const COLORREF c = surface->Pixel(x, y);
            // Each comparison adds 0 or 1. Only exact matches count, so letter edges blended with
            // the background are left out.
            blue += c == RGB(0, 0, 160);
            white += c == RGB(255, 255, 255);
        }
    }
    EXPECT_GT(blue, 50);
    // On a surface of 400 by 300, for example, more than 60000 pixels have to be white.
    EXPECT_GT(white, surface->Width() * surface->Height() / 2);
}

}  // namespace
