// The notify box: its wrapping rule, its size and place from the text, its transcript lines, and
// one box at a time.
#include "support/notify_box.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/driver.h"
#include "platform/platform.h"
#include "platform/system/trace.h"
#include "support/custom_controls.h"
#include "support/note_wrap.h"

namespace {

// The open note box as the window list has it: the box is a top-level window of its own class.
HWND OpenNoteBox() {
    // Looks the box up by window class, since opening it returns a success value and no handle.
    // The wrapping test calls the text functions directly; the window tests open a box through
    // NoteBoxOpenClose, find it here, and compare its rectangle with sizes worked out from the
    // font and system metrics. NoteBoxOpenClose is a toggle: while a box is open, the next call
    // closes it, so each open must be paired with a close before another box can appear.
    return FindWindow(kNoteBoxClass, nullptr);
}

TEST(NoteWrap, LinesBreakAtLineBreaksAndTheLastBlankWithinFortyOneCharacters) {
    const std::string sixty = "Processing the event file of a busy user, please wait a bit";
    const support::NoteLines wrapped = support::WrapNoteText(sixty);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    // The comma after "user" is character 41 and the blank behind it the 42nd, one too far. The
    // last blank in reach is the 36th, so "user," moves down.
    EXPECT_EQ(wrapped.lines[0], "Processing the event file of a busy");
    EXPECT_EQ(wrapped.lines[1], "user, please wait a bit");
    // A blank at the 41st character still lets the first 40 make a line.
    const std::string exact = std::string(40, 'a') + " b";
    EXPECT_EQ(support::WrapNoteText(exact).lines[0], std::string(40, 'a'));

    struct Case {
        std::string text;
        int lines;
    };
    // A carriage return with its line feed counts as one break. -1 means the text cannot be
    // wrapped: a run of 45 or 50 letters has no blank in reach, and in the last case it fails the
    // whole text although "ok then" would fit.
    const Case cases[] = {
        {"", 0},
        {"Processing Event File", 1},
        {sixty, 2},
        {"Two\nlines", 2},
        {"Two\r\nlines", 2},
        {std::string(50, 'x'), -1},
        {"ok then " + std::string(45, 'x'), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(support::NoteLineCount(c.text), c.lines) << c.text;
    std::string many;
    for (int i = 0; i < 25; ++i) many += "line\n";
    // 25 lines are cut to the maximum instead of being reported as an error.
    EXPECT_EQ(support::NoteLineCount(many), support::kNoteMaxLines);
}

class NotifyBox : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::StartForTests();
        platform::trace::SetSink([this](std::string_view line) { m_lines.emplace_back(line); });
        LoadControlLibrary();
    }
    void TearDown() override {
        // A failed assertion can leave a test with its box still open, so it is closed while the
        // platform is still running.
        NoteBoxClose();
        ResetNoteBox();
        ResetControlLibrary();
        platform::ResetForTests();
    }
    // A made-up handle that is not null, which is enough for a box without an owner.
    static HINSTANCE Instance() { return reinterpret_cast<HINSTANCE>(std::uintptr_t{1}); }
    static TEXTMETRIC ScreenMetrics() {
        HDC dc = GetDC(GetDesktopWindow());
        TEXTMETRIC tm;
        GetTextMetrics(dc, &tm);
        ReleaseDC(GetDesktopWindow(), dc);
        return tm;
    }
    std::vector<std::string> m_lines;
};

TEST_F(NotifyBox, IsSizedToItsTextAndCentredOnTheScreen) {
    const TEXTMETRIC tm = ScreenMetrics();
    const int line = tm.tmHeight + tm.tmExternalLeading;
    const int border = GetSystemMetrics(SM_CYBORDER);
    struct Case {
        const char* text;
        int lines;  // the box's height in text lines
    };
    const std::string sixty = "Processing the event file of a busy user, please wait a bit";
    const std::string unwrappable(50, 'x');
    // The expected height is the wrapped line count plus 2: 1 gives 3 and 2 gives 4. The
    // unwrappable text counts as -1, so its box is 1 line high.
    for (const Case& c :
         {Case{"Processing Event File", 3}, Case{sixty.c_str(), 4}, Case{unwrappable.c_str(), 1}}) {
        ASSERT_EQ(NoteBoxOpenClose(nullptr, c.text, "vog", Instance()), 1);
        HWND box = OpenNoteBox();
        ASSERT_NE(box, nullptr);
        RECT r;
        GetWindowRect(box, &r);
        EXPECT_EQ(r.right - r.left, 42 * tm.tmAveCharWidth + 2 * GetSystemMetrics(SM_CXBORDER));
        EXPECT_EQ(r.bottom - r.top, c.lines * line + GetSystemMetrics(SM_CYCAPTION) + 2 * border)
            << c.text;
        // Each half is rounded down by itself, which can differ by a pixel from halving the
        // difference: 640 / 2 - 301 / 2 is 170, while (640 - 301) / 2 is 169. The expectation has
        // to divide in this same order.
        EXPECT_EQ(r.left, GetSystemMetrics(SM_CXSCREEN) / 2 - (r.right - r.left) / 2);
        EXPECT_EQ(r.top, GetSystemMetrics(SM_CYSCREEN) / 2 - (r.bottom - r.top) / 2);
        // With the variable set, the run also saves a picture of the two-line text's box, the one
        // case that is 4 lines high.
        if (const char* dir = std::getenv("VOG_PICTURES"); dir && c.lines == 4) {
            platform::automation::Screenshot(box, std::string(dir) + "/notify_box.png");
        }
        EXPECT_EQ(NoteBoxOpenClose(nullptr, nullptr, nullptr, nullptr), 1)
            << "the second call closes";
        EXPECT_EQ(OpenNoteBox(), nullptr);
    }
    EXPECT_EQ(m_lines.front(), "note \"vog\" \"Processing Event File\"");
    EXPECT_EQ(m_lines.at(1), "note closed");
    // Three boxes, each with one line for opening and one for closing.
    EXPECT_EQ(m_lines.size(), 6u);
}

TEST_F(NotifyBox, IsCentredOnItsOwnerAndNeverOffTheScreen) {
    HWND owner = CreateWindow("CclDlg", "Owner", WS_POPUP | WS_CAPTION, 10, 10, 200, 100, nullptr,
                              nullptr, Instance(), nullptr);
    ASSERT_NE(owner, nullptr);
    // No instance is passed here; the owner is enough to create the box.
    ASSERT_EQ(NoteBoxOpenClose(owner, "Processing Weekly+ File", "vog", nullptr), 1);
    RECT r;
    GetWindowRect(OpenNoteBox(), &r);
    // The owner's middle is at 10 + 200 / 2 = 110, so a box more than about 220 wide would get a
    // negative left edge, and it is held at 0.
    EXPECT_EQ(r.left, 0) << "a box wider than its owner would start left of the screen";
    EXPECT_EQ(r.top, 10 + 100 / 2 - (r.bottom - r.top) / 2);
    NoteBoxClose();
    DestroyWindow(owner);
}

TEST_F(NotifyBox, WithNeitherOwnerNorInstanceTheUserIsTold) {
    EXPECT_EQ(NoteBoxOpenClose(nullptr, "Processing Event File", "vog", nullptr), 0);
    EXPECT_EQ(OpenNoteBox(), nullptr);
    ASSERT_FALSE(m_lines.empty());
    // The trace writes the message's line break as a backslash and an n, hence the doubled
    // backslash in the expected text.
    EXPECT_EQ(m_lines.front(),
              "msgbox \"\" \"Invalid parent instance handle.\\nUnable To Create NotifyBox.\" OK "
              "exclamation");
}

}  // namespace
