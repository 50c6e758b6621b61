// List boxes: lines and their data, the selection and its notification, the cap, and scrolling.
#include "fixture.h"
#include "platform/controls/list_model.h"

namespace {

using platform::controls::ListModel;

// The ListModel tests check sorting, index shifts and the line cap without a window. ListBoxTest
// then repeats those rules through LB_ messages and adds what needs a control: notifications, hit
// testing by font height, the scroll bar and the wheel. Indices start at 0, a removal returns the
// number of lines left, and a refused call leaves lines and selection as they were. Selection
// changes made by the program are silent, whereas those from clicks and keys are reported when
// LBS_NOTIFY is set.
TEST(ListModel, SortedLinesGoInCaseBlindOrderAfterTheirEquals) {
    ListModel m;
    for (const char* t : {"pear", "Apple", "fig", "apple", "Zucchini"}) m.Add(t, true);
    std::vector<std::string> lines(static_cast<std::size_t>(m.Count()));
    for (int i = 0; i < m.Count(); ++i) lines[static_cast<std::size_t>(i)] = m.Text(i);
    // Plain byte order would put "Zucchini" before "apple". "Apple" was added before "apple", and
    // equal lines keep that order.
    EXPECT_EQ(lines, (std::vector<std::string>{"Apple", "apple", "fig", "pear", "Zucchini"}));
}

TEST(ListModel, InsertAndRemoveKeepTheSelectionOnItsLine) {
    ListModel m;
    m.Add("a", false);
    m.Add("b", false);
    m.Add("c", false);
    ASSERT_TRUE(m.Select(1));
    EXPECT_EQ(m.Insert(0, "first"), 0);
    EXPECT_EQ(m.Selected(), 2);  // still "b"
    // -1 appends. There are four lines by now, so the new one gets index 4.
    EXPECT_EQ(m.Insert(-1, "last"), 4);
    // With five lines, 9 is past the end. It is refused, not moved to the end.
    EXPECT_EQ(m.Insert(9, "far"), ListModel::kError);
    // The result is the count left, 5 - 1 = 4, not an index. The selected "b" slides from 2 back
    // to 1.
    EXPECT_EQ(m.Remove(0), 4);
    EXPECT_EQ(m.Selected(), 1);
    EXPECT_EQ(m.Remove(1), 3);
    EXPECT_EQ(m.Selected(), ListModel::kNone);  // its line went
    // Three lines remain, at 0 to 2, so 3 is the first index out of range.
    EXPECT_EQ(m.Remove(3), ListModel::kError);
    EXPECT_FALSE(m.Select(7));
}

TEST(ListModel, TheBoxHoldsAtMost32767Lines) {
    ListModel m;
    // The returned index must match the loop counter. ASSERT stops at the first mismatch instead
    // of reporting thousands.
    for (int i = 0; i < ListModel::kMaxLines; ++i) ASSERT_EQ(m.Add("x", false), i);
    // Plain adding, sorted adding and inserting are separate ways in, and all three must respect
    // the cap.
    EXPECT_EQ(m.Add("one more", false), ListModel::kNoRoom);
    EXPECT_EQ(m.Add("one more", true), ListModel::kNoRoom);
    EXPECT_EQ(m.Insert(0, "one more"), ListModel::kNoRoom);
    EXPECT_EQ(m.Count(), ListModel::kMaxLines);
}

class ListBoxTest : public ControlsTest {
  protected:
    HWND OpenList(DWORD style) {
        // The handle is kept in `dialog`, so a test can destroy the dialog or repaint it later.
        dialog = Open({Control(302, "LISTBOX", "", style | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 4,
                               4, 120, 40)});
        return GetDlgItem(dialog, 302);
    }
    static LRESULT Add(HWND list, const char* text) {
        return SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    static int SelChanges() {
        int n = 0;
        // Other notifications are left out, such as LBN_DBLCLK.
        for (const Received& r : Commands()) n += r.id == 302 && r.code == LBN_SELCHANGE;
        return n;
    }
    HWND dialog = nullptr;
};

TEST_F(ListBoxTest, LinesItemDataAndTheirErrors) {
    HWND list = OpenList(LBS_NOTIFY);
    EXPECT_EQ(Add(list, "first line"), 0);
    EXPECT_EQ(Add(list, "second line   "), 1);
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("middle")), 1);
    // 70000 does not fit in 16 bits, so reading it back shows that item data keeps its full width.
    EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 2, 70000), LB_OKAY);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 2, 0), 70000);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 3, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 3, 1), LB_ERR);
    char text[32];
    // The result is the length without the terminator: 11 characters plus three trailing blanks.
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text)), 14);
    EXPECT_STREQ(text, "second line   ");
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 1, 0), 6);
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 5, reinterpret_cast<LPARAM>(text)), LB_ERR);
    // Two lines are left, and the one that carried 70000 moves from index 2 to 1.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 1, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 2, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), 70000);  // the data moved with its line

    EXPECT_EQ(Describe(list), "listbox lines=2 selected=-1");
    std::vector<std::string> lines;
    EXPECT_TRUE(SendMessage(list, WM_PLATFORM_LINES, 0, reinterpret_cast<LPARAM>(&lines)));
    EXPECT_EQ(lines, (std::vector<std::string>{"first line", "second line   "}));
    EXPECT_FALSE(SendMessage(GetDlgItem(dialog, 302), WM_PLATFORM_CLICK, 2, 0));

    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 4, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SelChanges(), 0);  // the program's own selection is not notified
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(Describe(list), "listbox lines=0 selected=-1");
}

TEST_F(ListBoxTest, ClicksAndKeysNotifyOnlyWithLbsNotify) {
    HWND quiet = OpenList(0);
    Add(quiet, "a");
    Add(quiet, "b");
    EXPECT_TRUE(SendMessage(quiet, WM_PLATFORM_CLICK, 1, 0));
    // The selection moves without LBS_NOTIFY as well; the style governs only the report.
    EXPECT_EQ(SendMessage(quiet, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SelChanges(), 0);
    DestroyWindow(dialog);

    HWND list = OpenList(LBS_NOTIFY);
    Add(list, "apple");
    Add(list, "banana");
    Add(list, "cherry");
    SendMessage(list, WM_PLATFORM_CLICK, 1, 0);
    SendMessage(list, WM_PLATFORM_CLICK, 1, 0);  // a click on the selected line tells again
    EXPECT_EQ(SelChanges(), 2);
    SendMessage(list, WM_KEYDOWN, VK_DOWN, 0);
    SendMessage(list, WM_KEYDOWN, VK_DOWN, 0);  // already at the end: nothing changes
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SelChanges(), 3);
    // Typing a letter finds a line that begins with it, whatever the case, so "A" goes from
    // "cherry" back to "apple". This is the fourth report, and End below makes the fifth.
    SendMessage(list, WM_CHAR, 'A', 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    SendMessage(list, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SelChanges(), 5);
}

TEST_F(ListBoxTest, TheMouseSelectsTheLineUnderItAndDoubleClicksNotify) {
    HWND list = OpenList(LBS_NOTIFY);
    for (int i = 0; i < 30; ++i) Add(list, ("line " + std::to_string(i)).c_str());
    TEXTMETRIC tm;
    HDC hdc = GetDC(list);
    // The row height depends on the list's own font, so that font must be selected before
    // measuring.
    SelectObject(hdc, reinterpret_cast<HFONT>(SendMessage(list, WM_GETFONT, 0, 0)));
    GetTextMetrics(hdc, &tm);
    ReleaseDC(list, hdc);
    // With a 2-pixel inset above the first line, this y falls one pixel into the second line.
    SendMessage(list, WM_LBUTTONDOWN, 0, MAKELPARAM(10, static_cast<WORD>(2 + tm.tmHeight + 1)));
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    SendMessage(list, LB_SETTOPINDEX, 10, 0);
    SendMessage(list, WM_LBUTTONDBLCLK, 0, MAKELPARAM(10, 3));
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 10);
    ASSERT_FALSE(Commands().empty());
    EXPECT_EQ(Commands().back().code, LBN_DBLCLK);
    EXPECT_EQ(SendMessage(list, LB_SETTOPINDEX, 30, 0), LB_ERR);
    // The down arrow of the scroll bar moves the top line by one.
    RECT r;
    GetClientRect(list, &r);
    SendMessage(list, WM_LBUTTONDOWN, 0,
                MAKELPARAM(static_cast<WORD>(r.right - 5), static_cast<WORD>(r.bottom - 5)));
    // The click on the arrow raised the top line from 10 to 11, and this second click makes that
    // visible through the selection.
    SendMessage(list, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 3));
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 11);
}

TEST_F(ListBoxTest, TheWheelScrollsThreeLinesANotchAndKeepsTheSelection) {
    HWND list = OpenList(LBS_NOTIFY);
    for (int i = 0; i < 30; ++i) Add(list, ("line " + std::to_string(i)).c_str());
    SendMessage(list, LB_SETCURSEL, 0, 0);
    auto wheel = [&](int notches) {
        // The wheel distance is a signed 16-bit value in the high word. -100 notches give -12000,
        // which still fits.
        const auto delta = static_cast<WORD>(static_cast<short>(notches * WHEEL_DELTA));
        SendMessage(list, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0);
        return SendMessage(list, LB_GETTOPINDEX, 0, 0);
    };
    EXPECT_EQ(wheel(-1), 3);
    EXPECT_EQ(wheel(-2), 9);
    EXPECT_EQ(wheel(1), 6);
    // From 6, five notches up would reach -9, and the top line stops at 0.
    EXPECT_EQ(wheel(5), 0) << "never above the first line";
    // From 0 this would reach 300. The top line stops where the last page is full, expected
    // between 21 and 29.
    EXPECT_LT(wheel(-100), 30) << "never past the last page";
    EXPECT_GT(SendMessage(list, LB_GETTOPINDEX, 0, 0), 20);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SelChanges(), 0);
}

TEST_F(ListBoxTest, AFullBoxAnswersNoRoom) {
    HWND list = OpenList(0);
    for (int i = 0; i < ListModel::kMaxLines; ++i) ASSERT_GE(Add(list, "0123456789"), 0);
    // The control turns the model's kNoRoom into LB_ERRSPACE, which is distinct from the LB_ERR of
    // a bad index.
    EXPECT_EQ(Add(list, "no room"), LB_ERRSPACE);
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("no room")),
              LB_ERRSPACE);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), ListModel::kMaxLines);
    SendMessage(list, LB_SETCURSEL, 20000, 0);
    platform::core::PaintNow(dialog);  // only the lines in view are drawn
    EXPECT_EQ(Describe(list), "listbox lines=32767 selected=20000");
}

}  // namespace
