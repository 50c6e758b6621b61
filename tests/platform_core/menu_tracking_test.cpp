// Menu tracking without a screen: the bar and its popups driven by keys and the mouse, and what
// the program hears of it (WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_COMMAND).
#include <map>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/core/menu_keys.h"
#include "platform/core/menu_layout.h"
#include "platform/core/menu_tracker.h"
#include "platform/core/windows.h"

namespace {

using platform::core::MenuTracker;

// These ids come back in the logged lines, so "select 11" is the item One. An entry that opens a
// popup has no id and is logged as "select 0", whichever popup it is.
constexpr UINT kOpen = 1;
constexpr UINT kGrayed = 2;
constexpr UINT kExit = 3;
constexpr UINT kOne = 11;
constexpr UINT kTwo = 12;
constexpr UINT kCopy = 21;
constexpr UINT kHelp = 99;

// The window procedure and the key handler are plain functions, so they reach the running test
// through these three pointers. SetUp points them at the fixture's members before it creates the
// window. From then on keys and mouse calls go into the tracker, its messages come back through
// TrackedProc, and Heard hands the collected lines to the test.
std::vector<std::string>* g_heard = nullptr;
std::map<HMENU, std::string>* g_names = nullptr;
MenuTracker* g_tracker = nullptr;

// Turns each message of interest into one line, so a test can compare both the content and the
// order of what the program hears. Other messages get the default handling.
LRESULT TrackedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITMENU:
            g_heard->push_back("init");
            return 0;
        case WM_INITMENUPOPUP:
            // A menu that is missing from the map would be logged with an empty name, so a new
            // popup also needs an entry in `names`.
            g_heard->push_back("popup " + (*g_names)[reinterpret_cast<HMENU>(wParam)]);
            return 0;
        case WM_MENUSELECT:
            // A high word of 0xFFFF announces that the menu has closed. It is tested first, since
            // otherwise the closing would be logged as one more selection.
            g_heard->push_back(HIWORD(wParam) == 0xFFFF
                                   ? std::string("closed")
                                   : "select " + std::to_string(LOWORD(wParam)));
            return 0;
        case WM_COMMAND:
            g_heard->push_back("command " + std::to_string(LOWORD(wParam)));
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Adapter for SetMenuKeyHandler, which takes a plain function: it passes the key on to the current
// test's tracker.
void MenuKeyReached(HWND hwnd, UINT message, WPARAM wParam) {
    g_tracker->MenuKey(hwnd, message, wParam);
}

// One window with a three-entry bar and a tracker that the tests drive directly, without a real
// mouse. The geometry helpers compute points from the same layout functions the menus use, so the
// tests don't depend on font sizes.
class MenuTrackingTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        g_heard = &heard;
        g_names = &names;
        g_tracker = &tracker;
        WNDCLASS wc;
        wc.lpfnWndProc = TrackedProc;
        wc.lpszClassName = "tracked";
        RegisterClass(&wc);
        // Menus are built from the inside out, because a parent needs the handle of its submenu
        // when the entry is appended.
        recent = CreatePopupMenu();
        AppendMenu(recent, MF_STRING, kOne, "&One");
        AppendMenu(recent, MF_STRING, kTwo, "&Two");
        file = CreatePopupMenu();
        // The tests address items by position: Open 0, Grayed 1, the separator 2, Recent 3, Exit
        // 4. Inserting an item here shifts the indices passed to InPopup and the one in
        // RecentOrigin.
        AppendMenu(file, MF_STRING, kOpen, "&Open\tF2");
        AppendMenu(file, MF_STRING | MF_GRAYED, kGrayed, "&Grayed");
        AppendMenu(file, MF_SEPARATOR, 0, nullptr);
        AppendMenu(file, MF_POPUP, reinterpret_cast<std::uintptr_t>(recent), "&Recent");
        AppendMenu(file, MF_STRING, kExit, "E&xit");
        edit = CreatePopupMenu();
        AppendMenu(edit, MF_STRING, kCopy, "&Copy");
        HMENU bar = CreateMenu();
        AppendMenu(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(file), "&File");
        AppendMenu(bar, MF_POPUP, reinterpret_cast<std::uintptr_t>(edit), "&Edit");
        AppendMenu(bar, MF_STRING, kHelp, "&Help");
        // Filled before the window exists, so a popup can be named from its first message on.
        names = {{file, "File"}, {recent, "Recent"}, {edit, "Edit"}};
        hwnd = CreateWindow("tracked", "Tracked", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, bar,
                            nullptr, nullptr);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        SetActiveWindow(hwnd);
        platform::core::SetMenuKeyHandler(MenuKeyReached);
        platform::core::WatchMenuKeys(hwnd);
    }
    void TearDown() override {
        // The order matters: the tracker leaves the menu while its window still exists, then the
        // key handling is undone, since the handler points into this fixture. The platform is
        // reset last.
        tracker.Leave();
        platform::core::ForgetMenuKeys(hwnd);
        platform::core::SetMenuKeyHandler(nullptr);
        PlatformTest::TearDown();
    }

    // What the window heard since the last call, posted commands included.
    std::vector<std::string> Heard() {
        // A chosen command is posted, not sent, so it arrives in this loop. That is why "command"
        // follows "closed" in the expected lines.
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
        // Hands over the lines and leaves the log empty, so the next call returns only what came
        // after this one.
        return std::exchange(heard, {});
    }
    // Keys pressed while the menu is in use.
    void Keys(std::initializer_list<UINT> keys) {
        // The 0 says that the key brings no character, as with arrows, Enter and Escape.
        for (UINT key : keys) tracker.Key(key, 0);
    }
    // The virtual key code of a letter is its upper-case character: 't' is passed as key 'T' with
    // character 't'.
    void Char(char ch) { tracker.Key(static_cast<UINT>(std::toupper(ch)), ch); }

    // The middle of bar entry `index`; the screen is the window's surface.
    POINT OnBar(std::size_t index) const {
        const RECT r = platform::core::MenuBarItemRects(hwnd).at(index);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Where a popup of bar entry `index` opens.
    POINT PopupOrigin(std::size_t index) const {
        const RECT r = platform::core::MenuBarItemRects(hwnd).at(index);
        return POINT{r.left, r.bottom + 1};
    }
    // The middle of item `item` of `popup` opened at `origin`.
    static POINT InPopup(HMENU popup, POINT origin, std::size_t item) {
        // Item rectangles are relative to the popup's corner. For an origin of (10, 40) and an
        // item from (2, 20) to (82, 38), the middle is (10 + 42, 40 + 29) = (52, 69).
        const RECT r = platform::core::LayoutPopup(popup).entries.at(item).rect;
        return POINT{origin.x + (r.left + r.right) / 2, origin.y + (r.top + r.bottom) / 2};
    }
    // Where the Recent submenu opens beside the File popup.
    POINT RecentOrigin() const {
        const POINT file0 = PopupOrigin(0);
        const auto layout = platform::core::LayoutPopup(file);
        // The submenu overlaps the File popup by two pixels: if that one starts at x 10 and is 100
        // wide, the submenu starts at 108. Vertically it follows item 3, Recent, raised by the
        // popup border.
        return POINT{file0.x + layout.size.cx - 2,
                     file0.y + layout.entries.at(3).rect.top - platform::core::kPopupBorder};
    }
    void Click(POINT p) {
        tracker.MouseDown(p);
        tracker.MouseUp(p);
    }

    std::vector<std::string> heard;
    std::map<HMENU, std::string> names;
    MenuTracker tracker;
    HWND hwnd = nullptr;
    HMENU file = nullptr;
    HMENU recent = nullptr;
    HMENU edit = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(MenuTrackingTest, F10AndTheArrowsWalkThePopupsAndSkipSeparators) {
    SendMessage(hwnd, WM_SYSKEYDOWN, VK_F10, 0);
    EXPECT_EQ(Heard(), (Lines{"init", "select 0"})) << "the bar's File entry is selected";
    ASSERT_TRUE(tracker.Active());
    EXPECT_FALSE(tracker.PopupOpen());
    Keys({VK_DOWN});
    EXPECT_EQ(Heard(), (Lines{"popup File", "select 1"})) << "opened at its first item";
    // Enter on the grayed item adds no line and leaves the menu open, so the next key carries on
    // from there.
    Keys({VK_DOWN, VK_RETURN});
    EXPECT_EQ(Heard(), (Lines{"select 2"})) << "a grayed item is selected but does nothing";
    Keys({VK_DOWN});
    EXPECT_EQ(Heard(), (Lines{"select 0"})) << "over the separator to the Recent submenu";
    Keys({VK_RIGHT});
    EXPECT_EQ(Heard(), (Lines{"popup Recent", "select 11"}));
    Keys({VK_UP});
    EXPECT_EQ(Heard(), (Lines{"select 12"})) << "wraps to the last item";
    // Left returns to the Recent item, which was still selected, so no new selection is announced.
    // Down then moves on to Exit.
    Keys({VK_LEFT, VK_DOWN});
    EXPECT_EQ(Heard(), (Lines{"select 3"})) << "Left closed the submenu only";
    Keys({VK_ESCAPE});
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(tracker.PopupOpen()) << "Escape closes the popup and keeps the bar";
    EXPECT_TRUE(tracker.Active());
    Keys({VK_ESCAPE});
    EXPECT_EQ(Heard(), (Lines{"closed"}));
    EXPECT_FALSE(tracker.Active());
}

TEST_F(MenuTrackingTest, TheArrowsMoveAlongTheBarAndEnterChooses) {
    // The two flags open the popup at once and select its first item, as a keyboard entry does.
    // Tests of the mouse pass false for the second one.
    tracker.Enter(hwnd, 0, true, true);
    EXPECT_EQ(Heard(), (Lines{"init", "select 0", "popup File", "select 1"}));
    Keys({VK_RIGHT});
    EXPECT_EQ(Heard(), (Lines{"select 0", "popup Edit", "select 21"}))
        << "Right on an item without a submenu moves to the next popup, open";
    // From Edit the first Right reaches Help, which has nothing to open; the second wraps to File,
    // which is selected but stays closed.
    Keys({VK_RIGHT, VK_RIGHT});
    EXPECT_EQ(Heard(), (Lines{"select 99", "select 0"}))
        << "Help has no popup, and past it the bar wraps with the popups closed";
    Keys({VK_LEFT, VK_LEFT, VK_RETURN});
    EXPECT_EQ(Heard(), (Lines{"select 99", "select 0", "popup Edit", "select 21"}))
        << "Enter on a bar entry with a popup opens it";
    // "closed" comes before the command, so the program handles the command with the menu already
    // gone.
    Keys({VK_RETURN});
    EXPECT_EQ(Heard(), (Lines{"closed", "command 21"}));
    EXPECT_FALSE(tracker.Active());
}

TEST_F(MenuTrackingTest, MnemonicsOpenPopupsAndChooseItems) {
    SendMessage(hwnd, WM_SYSCHAR, 'f', 0);
    EXPECT_EQ(Heard(), (Lines{"init", "select 0", "popup File", "select 1"}));
    Char('R');
    EXPECT_EQ(Heard(), (Lines{"select 0", "popup Recent", "select 11"}));
    Char('t');
    EXPECT_EQ(Heard(), (Lines{"select 12", "closed", "command 12"}));

    // The previous choice has closed the menu, so this starts afresh. Without a match the menu
    // isn't entered and "init" isn't sent.
    SendMessage(hwnd, WM_SYSCHAR, 'q', 0);
    EXPECT_TRUE(Heard().empty()) << "no such mnemonic";
    SendMessage(hwnd, WM_SYSCHAR, 'h', 0);
    EXPECT_FALSE(tracker.Active()) << "a bar item without a popup is the default handling's";
    // Drops whatever the default handling reported, so the next comparison starts from an empty
    // log.
    Heard();
    SendMessage(hwnd, WM_SYSKEYDOWN, VK_F10, 0);
    Char('h');
    EXPECT_EQ(Heard(), (Lines{"init", "select 0", "closed", "command 99"}))
        << "on the bar its mnemonic chooses it";
    SendMessage(hwnd, WM_SYSKEYDOWN, VK_F10, 0);
    // The File popup does have an item with the mnemonic G, but it is closed, and the search
    // covers only the bar.
    Char('g');
    EXPECT_EQ(Heard(), (Lines{"init", "select 0"})) << "the bar has no G";
}

TEST_F(MenuTrackingTest, AClickOpensThePopupAndAClickOnAnItemChoosesIt) {
    // Entered with the popup still closed, so it is the press that opens it. Unlike with the
    // keyboard, no item is selected then, and letting go over the bar chooses nothing.
    tracker.Enter(hwnd, MenuTracker::BarEntryAt(hwnd, OnBar(0)), false, false);
    tracker.MouseDown(OnBar(0));
    tracker.MouseUp(OnBar(0));
    EXPECT_EQ(Heard(), (Lines{"init", "select 0", "popup File"})) << "stays open, nothing chosen";
    Click(InPopup(file, PopupOrigin(0), 1));
    EXPECT_EQ(Heard(), (Lines{"select 2"})) << "a grayed item keeps the menu open";
    // A separator isn't even selected, whereas the grayed item before it was.
    Click(InPopup(file, PopupOrigin(0), 2));
    EXPECT_EQ(Heard(), Lines{}) << "a separator neither";
    Click(InPopup(file, PopupOrigin(0), 4));
    EXPECT_EQ(Heard(), (Lines{"select 3", "closed", "command 3"}));
}

TEST_F(MenuTrackingTest, DraggingFromTheBarIntoThePopupChoosesWhereTheButtonIsLetGo) {
    tracker.Enter(hwnd, 0, false, false);
    tracker.MouseDown(OnBar(0));
    tracker.MouseMove(OnBar(1));
    EXPECT_EQ(Heard(), (Lines{"init", "select 0", "popup File", "select 0", "popup Edit"}))
        << "the held button follows the bar";
    tracker.MouseMove(OnBar(0));
    const POINT open = InPopup(file, PopupOrigin(0), 0);
    // The same press lasts from the bar into the popup; letting go over an enabled item chooses
    // it.
    tracker.MouseMove(open);
    tracker.MouseUp(open);
    EXPECT_EQ(Heard(), (Lines{"select 0", "popup File", "select 1", "closed", "command 1"}));
}

TEST_F(MenuTrackingTest, TheMouseOpensASubmenuAndChoosesInIt) {
    tracker.Enter(hwnd, 0, true, false);
    Heard();
    tracker.MouseMove(InPopup(file, PopupOrigin(0), 3));
    EXPECT_EQ(Heard(), (Lines{"select 0", "popup Recent"})) << "hovering opens the submenu";
    tracker.MouseMove(InPopup(file, PopupOrigin(0), 3));
    EXPECT_TRUE(Heard().empty()) << "and it stays open while the mouse rests there";
    Click(InPopup(recent, RecentOrigin(), 1));
    EXPECT_EQ(Heard(), (Lines{"select 12", "closed", "command 12"}));
}

TEST_F(MenuTrackingTest, AClickOutsideOrOnTheOpenEntryLeavesTheMenu) {
    tracker.Enter(hwnd, 0, true, false);
    Heard();
    // The popup is already open here, so the press closes the menu. On a closed entry the same
    // press opens it.
    tracker.MouseDown(OnBar(0));
    EXPECT_EQ(Heard(), (Lines{"closed"})) << "the open entry again";
    tracker.Enter(hwnd, 1, true, false);
    Heard();
    // Inside the 300 by 200 window but outside the open popup.
    tracker.MouseDown(POINT{250, 150});
    EXPECT_EQ(Heard(), (Lines{"closed"})) << "below the popup, in the client area";
}

TEST_F(MenuTrackingTest, TheMenuLeavesWhenItsWindowIsDisabledOrLosesItsBar) {
    tracker.Enter(hwnd, 0, true, true);
    // With the window enabled and its bar in place the check changes nothing. It leaves the menu
    // only once one of the two is gone.
    tracker.CheckOwner();
    EXPECT_TRUE(tracker.Active());
    EnableWindow(hwnd, FALSE);
    tracker.CheckOwner();
    EXPECT_FALSE(tracker.Active());
    EnableWindow(hwnd, TRUE);
    tracker.Enter(hwnd, 0, false, false);
    HMENU bar = GetMenu(hwnd);
    SetMenu(hwnd, nullptr);
    tracker.CheckOwner();
    EXPECT_FALSE(tracker.Active());
    // The bar was only detached, not destroyed, so it can go back. Without it the last check would
    // pass for lack of a bar and prove nothing about the disabled window.
    SetMenu(hwnd, bar);
    EnableWindow(hwnd, FALSE);
    tracker.Enter(hwnd, 0, true, true);
    EXPECT_FALSE(tracker.Active()) << "a disabled window's bar is never entered";
}

// Works on plain text and entry lists, so it needs neither the platform nor a window.
TEST(MenuLayout, MnemonicsAndTheNextSelectableItem) {
    using namespace platform::core;
    EXPECT_EQ(MnemonicOf("&File"), 'f');
    EXPECT_EQ(MnemonicOf("E&xit"), 'x');
    // A doubled ampersand is a literal one, so the search goes on to the next. A single one at the
    // very end marks nothing.
    EXPECT_EQ(MnemonicOf("Print && &Save"), 's');
    EXPECT_EQ(MnemonicOf("No mnemonic"), std::nullopt);
    EXPECT_EQ(MnemonicOf("Trailing &"), std::nullopt);

    std::vector<MenuEntry> entries(4);
    entries[0].label = "&Open";
    entries[1].flags = MF_SEPARATOR;
    entries[2].label = "E&xit";
    entries[3].label = "&Other";
    EXPECT_EQ(FindMnemonic(entries, 'X'), 2);
    // Both "&Open" and "&Other" match; the first in the list wins.
    EXPECT_EQ(FindMnemonic(entries, 'o'), 0);
    EXPECT_EQ(FindMnemonic(entries, 'q'), -1);
    EXPECT_EQ(NextSelectable(entries, 0, 1), 2);  // over the separator
    EXPECT_EQ(NextSelectable(entries, 2, -1), 0);
    EXPECT_EQ(NextSelectable(entries, 3, 1), 0);  // wraps
    // An index of -1 stands for no selection, so a step forward lands on the first item.
    EXPECT_EQ(NextSelectable(entries, -1, 1), 0);
}

}  // namespace
