// Menus and accelerators.
#include <algorithm>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/core/menu_layout.h"
#include "platform/core/menu_paint.h"
#include "platform/core/windows.h"
#include "platform/gdi/surface.h"

namespace {

// Window procedures are plain functions with no way to reach the fixture, so CommandProc and
// PlainProc record through this pointer. MenuTest::SetUp aims it at its own `commands` before it
// creates the window; a WM_COMMAND delivered earlier would go through a null pointer. Tests then
// drive the window by script or by message and compare the recorded numbers.
std::vector<UINT>* g_commands = nullptr;

// Commands are recorded as their 16-bit id, typed characters with 0x10000 added. A typed 'x'
// becomes 0x10078 and can't be mistaken for command 0x78. Returning 0 for WM_SYSCHAR also keeps
// Alt+letter from the default mnemonic handling, which is why the mnemonic test installs PlainProc
// instead.
LRESULT CommandProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        g_commands->push_back(LOWORD(wParam));
        return 0;
    }
    if (message == WM_CHAR || message == WM_SYSCHAR) {
        g_commands->push_back(0x10000 + static_cast<UINT>(wParam));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

platform::resource::MenuItemTemplate Item(const char* text, unsigned id, unsigned flags = 0) {
    platform::resource::MenuItemTemplate i;
    i.text = text;
    i.id = id;
    i.flags = flags;
    return i;
}

// The fixture builds its menu and accelerator table as resource templates, so loading by name is
// exercised along with the menu calls. Pump stands in for the program's message loop, and
// `commands` holds what the window procedure recorded.
class MenuTest : public PlatformTest {
  protected:
    void SetUp() override {
        // The platform has to be started before scripts are added and windows created on it.
        PlatformTest::SetUp();
        g_commands = &commands;
        platform::resource::Script s;
        platform::resource::MenuTemplate bar;
        bar.name = "TESTMENU";
        // A popup carries no command id of its own, hence the 0; its items are attached before it
        // is copied into the bar.
        auto file = Item("&File", 0, MF_POPUP);
        // The text after the tab is only a label. What makes F2 work is the entry in the
        // accelerator table below.
        file.items = {Item("&Add\tF2", 1), Item("", 0, MF_SEPARATOR),
                      Item("&Options", 5, MF_CHECKED), Item("E&xit", 99)};
        bar.items = {file, Item("&Help", 998, MF_HELP)};
        s.menus.push_back(bar);
        platform::resource::AccelTableTemplate acc;
        acc.name = "TESTACC";
        // F2 and Shift+F2 differ only in FSHIFT. The 'x' entry has no FVIRTKEY, so it matches a
        // character typed with Alt, not a key code. Id 11 has no menu item, which shows that a
        // command needs none.
        acc.entries = {{VK_F2, 1, FVIRTKEY}, {VK_F2, 11, FVIRTKEY | FSHIFT}, {'x', 99, FALT}};
        s.accelerators.push_back(acc);
        platform::resource::AddScript(std::move(s));
        WNDCLASS wc;
        wc.lpfnWndProc = CommandProc;
        wc.lpszClassName = "cmd";
        RegisterClass(&wc);
        hwnd = CreateWindow("cmd", "Menus", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                            nullptr, nullptr);
        menu = LoadMenu(nullptr, "TESTMENU");
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with a null menu.
        ASSERT_NE(menu, nullptr);
        SetMenu(hwnd, menu);
    }
    // The main loop of a program with an accelerator table.
    void Pump(HACCEL table) {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The accelerator table sees the message first. A key it takes is neither translated
            // nor dispatched, so F2 yields its command and no character follows. With a null table
            // every message goes on to the window.
            if (!TranslateAccelerator(hwnd, table, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    }
    std::vector<UINT> commands;
    HWND hwnd = nullptr;
    HMENU menu = nullptr;
};

TEST_F(MenuTest, ChecksAndGraysReturnThePreviousStateAndShowInTheMenu) {
    // The template created item 5 checked, so the first call reports MF_CHECKED and the second
    // reports what the first one left behind.
    EXPECT_EQ(CheckMenuItem(menu, 5, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 5, MF_BYCOMMAND | MF_UNCHECKED), MF_UNCHECKED);
    EXPECT_EQ(EnableMenuItem(menu, 1, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    // All bits set is the answer for an id the menu doesn't have; it can't be confused with
    // MF_UNCHECKED or MF_ENABLED, which are 0.
    EXPECT_EQ(CheckMenuItem(menu, 4242, MF_BYCOMMAND | MF_CHECKED), 0xFFFFFFFFu);
    EXPECT_TRUE(DeleteMenu(menu, 99, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(menu, 99, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_NE(GetMenuState(menu, 998, MF_BYCOMMAND) & MF_HELP, 0u);
    // The separator and the deleted Exit item leave no line, so Options is followed directly by
    // Help. Options shows no check mark because it was unchecked above.
    const auto lines = platform::automation::DescribeWindow(hwnd, true);
    EXPECT_EQ(lines.at(0), "window main \"Menus\"");
    EXPECT_EQ(lines.at(1), "menu popup \"&File\"");
    EXPECT_EQ(lines.at(2), "menu 1 \"&Add\\tF2\" grayed");
    EXPECT_EQ(lines.at(3), "menu 5 \"&Options\"");
    EXPECT_EQ(lines.at(4), "menu 998 \"&Help\"");
}

TEST_F(MenuTest, SystemMenuLosesSizeAndMaximize) {
    HMENU sys = GetSystemMenu(hwnd, FALSE);
    // The item is shown to exist first; otherwise the later checks would pass on a system menu
    // that never had it.
    EXPECT_NE(GetMenuState(sys, SC_SIZE, MF_BYCOMMAND), 0xFFFFFFFFu);
    DeleteMenu(sys, SC_SIZE, MF_BYCOMMAND);
    DeleteMenu(sys, SC_MAXIMIZE, MF_BYCOMMAND);
    EXPECT_EQ(GetMenuState(sys, SC_SIZE, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_EQ(GetMenuState(sys, SC_MAXIMIZE, MF_BYCOMMAND), 0xFFFFFFFFu);
    EXPECT_NE(GetMenuState(sys, SC_CLOSE, MF_BYCOMMAND), 0xFFFFFFFFu);
}

TEST_F(MenuTest, AcceleratorsTurnKeysIntoCommandsAndSwallowTheCharacter) {
    HACCEL table = LoadAccelerators(nullptr, "TESTACC");
    ASSERT_NE(table, nullptr);
    auto keys = [&](const char* script) {
        commands.clear();
        Script(script);
        // Each script command posts its keys; run them through the loop one at a time.
        try {
            // Four rounds are an upper limit, enough for a one-line script. The run normally ends
            // sooner, when OnIdle throws RunEnded at the end of the script, and the catch below
            // treats that as a normal finish.
            for (int i = 0; i < 4; ++i) {
                platform::automation::OnIdle(std::nullopt);
                Pump(table);
            }
        } catch (const platform::core::RunEnded&) {
        }
        return commands;
    };
    EXPECT_EQ(keys("key F2\n"), std::vector<UINT>{1});
    EXPECT_EQ(keys("key Shift+F2\n"), std::vector<UINT>{11});
    EXPECT_EQ(keys("key Alt+x\n"), std::vector<UINT>{99});
    EXPECT_EQ(keys("key x\n"), std::vector<UINT>{0x10000 + 'x'});  // no Alt: typed, not a command
    EnableMenuItem(menu, 1, MF_BYCOMMAND | MF_GRAYED);
    EXPECT_TRUE(keys("key F2\n").empty());  // a grayed item's accelerator does nothing
}

TEST_F(MenuTest, ScriptMenuCommandRefusesGrayedAndMissingItems) {
    EnableMenuItem(menu, 1, MF_BYCOMMAND | MF_GRAYED);
    Script("menu 5\nmenu 1\n");
    int code = RunUntilEnd([&] {
        // The loop has no exit of its own. It ends when the script's failure is thrown as
        // RunEnded, whose code RunUntilEnd returns.
        for (;;) {
            MSG msg;
            GetMessage(&msg, nullptr, 0, 0);
            DispatchMessage(&msg);
        }
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(commands, std::vector<UINT>{5});
    EXPECT_EQ(transcript.back(), "fail 2: menu item 1 is grayed");
}

// A bar that does not fit wraps: the frame grows by a row, the client area keeps its size, and
// the help group stands at the right end of its own row.
TEST_F(MenuTest, ABarThatDoesNotFitWrapsAndTheClientAreaKeepsItsSize) {
    // Entries 0 to 3 are popups, 4 is Help! and 5 is Vog!; the checks below index them by these
    // positions. Vog! comes after the MF_HELP item and so stands in the group at the right.
    HMENU wide = CreateMenu();
    for (const char* text : {"&File", "&Work", "&Computer", "&Options"})
        AppendMenu(wide, MF_POPUP, reinterpret_cast<std::uintptr_t>(CreateMenu()), text);
    AppendMenu(wide, MF_STRING | MF_HELP, 98, "&Help!");
    AppendMenu(wide, MF_STRING, 40, "&Vog!");
    const int row = GetSystemMetrics(SM_CYMENU);
    struct Case {
        int width;
        int rows;
    };
    for (const Case c : {Case{600, 1}, Case{260, 2}, Case{120, 4}}) {
        // Going back to the narrow bar first gives each width a one-row reference. Without it, the
        // rows added for the previous width would distort the client size measured here.
        SetMenu(hwnd, menu);
        SetWindowPos(hwnd, nullptr, 0, 0, c.width, 200, SWP_NOMOVE | SWP_NOZORDER);
        RECT oneRow{};
        GetClientRect(hwnd, &oneRow);
        SetMenu(hwnd, wide);
        RECT client{};
        GetClientRect(hwnd, &client);
        EXPECT_EQ(client.bottom, oneRow.bottom) << c.width;
        EXPECT_EQ(platform::core::MenuBarHeight(hwnd), c.rows * row) << c.width;
        RECT frame{};
        GetWindowRect(hwnd, &frame);
        // The 200 pixels count as the height with a one-row bar. At width 260 the second row makes
        // it 200 + row, and at 120 four rows make it 200 + 3 * row.
        EXPECT_EQ(frame.bottom - frame.top, 200 + (c.rows - 1) * row) << c.width;
        // The program sizes the window for a one-row bar again: the client still keeps its size.
        SetWindowPos(hwnd, nullptr, 0, 0, c.width, 200, SWP_NOMOVE | SWP_NOZORDER);
        GetClientRect(hwnd, &client);
        EXPECT_EQ(client.bottom, oneRow.bottom) << c.width;
        const std::vector<RECT> items = platform::core::MenuBarItemRects(hwnd);
        // Fatal, because entries 4 and 5 are indexed below.
        ASSERT_EQ(items.size(), 6u);
        for (const RECT& r : items) EXPECT_LE(r.right, client.right) << c.width;
        EXPECT_EQ(items[5].bottom, c.rows * row - 1) << "Vog! on the last row, " << c.width;
        if (c.rows == 2) {
            EXPECT_EQ(items[4].top, row) << "Help! starts the second row";
            EXPECT_EQ(items[5].right, client.right) << "at the right end";
            const auto shown = platform::automation::DescribeWindow(hwnd, true);
            // An item beyond the first row has its row number added to its description.
            EXPECT_NE(std::find(shown.begin(), shown.end(), R"(menu 40 "&Vog!" row=2)"),
                      shown.end());
        }
    }
    // Back to the narrow bar: the frame gives the extra rows back.
    SetMenu(hwnd, menu);
    RECT frame{};
    GetWindowRect(hwnd, &frame);
    EXPECT_EQ(frame.bottom - frame.top, 200);
    // The window has let go of this menu by now. Destroying it takes its four popups along.
    DestroyMenu(wide);
}

// Records like CommandProc but passes everything on, so Alt+letter reaches the default handling
// that looks up mnemonics. The mark 0x20000 for WM_INITMENU lies above the 16-bit ids.
LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) g_commands->push_back(LOWORD(wParam));
    if (message == WM_INITMENU) g_commands->push_back(0x20000);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(MenuTest, AltAndTheMnemonicOfABarItemWithoutAPopupChoosesIt) {
    SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(&PlainProc));
    AppendMenu(menu, MF_STRING, 40, "&Vog!");
    AppendMenu(menu, MF_STRING | MF_GRAYED, 41, "&Grayed!");
    auto keys = [&](const char* script) {
        commands.clear();
        Script(script);
        try {
            for (int i = 0; i < 4; ++i) {
                platform::automation::OnIdle(std::nullopt);
                Pump(nullptr);
            }
        } catch (const platform::core::RunEnded&) {
        }
        return commands;
    };
    // The program hears WM_INITMENU before the command, so it can still update its items. Upper
    // and lower case find the same mnemonic.
    EXPECT_EQ(keys("key Alt+v\n"), (std::vector<UINT>{0x20000, 40}));
    EXPECT_EQ(keys("key Alt+V\n"), (std::vector<UINT>{0x20000, 40}));
    EXPECT_EQ(keys("key Alt+h\n"), (std::vector<UINT>{0x20000, 998}));
    // An empty result means that not even WM_INITMENU was sent.
    EXPECT_TRUE(keys("key Alt+f\n").empty()) << "a popup is opened by the menu, never chosen";
    EXPECT_TRUE(keys("key Alt+g\n").empty()) << "a grayed item";
    EXPECT_TRUE(keys("key Alt+q\n").empty()) << "no such mnemonic";
}

// The arrow of a submenu keeps clear of the longest label, by about a character of the menu's
// font, as the classic menus did: measured on the drawn popup, between the label's last ink and
// the arrow's first.
TEST_F(MenuTest, ASubmenusArrowKeepsItsGapFromTheLongestLabel) {
    constexpr int kClassicGap = 8;
    HMENU popup = CreatePopupMenu();
    HMENU old = CreatePopupMenu();
    AppendMenu(old, MF_STRING, 8, "&View Old Events...");
    AppendMenu(popup, MF_STRING, 1, "E&xit");
    // This is the longest label in the measured popup. The longer "&View Old Events..." belongs to
    // the submenu and doesn't widen this one.
    AppendMenu(popup, MF_POPUP, reinterpret_cast<std::uintptr_t>(old), "&Old Events");
    const platform::core::PopupLayout layout = platform::core::LayoutPopup(popup);
    platform::gdi::Surface surface(layout.size.cx, layout.size.cy);
    // -1 leaves every item unhighlighted, so the label and the arrow are drawn in the black that
    // `dark` looks for.
    platform::core::PaintPopup(surface, layout, -1);
    const RECT item = layout.entries[1].rect;
    const auto dark = [&](int x) {
        for (int row = item.top; row < item.bottom; ++row) {
            if (surface.Pixel(x, row) == RGB(0, 0, 0)) return true;
        }
        return false;
    };
    // The scan runs leftward from just inside the right edge: blank, arrow, gap, label. Reaching
    // item.left means that the expected ink was not found.
    int x = item.right - 2;
    while (x > item.left && !dark(x)) --x;
    ASSERT_GT(x, item.left) << "no arrow";
    while (x > item.left && dark(x)) --x;  // the arrow
    const int arrowLeft = x + 1;
    while (x > item.left && !dark(x)) --x;
    ASSERT_GT(x, item.left) << "no label";
    // Counts the blank columns strictly between the two. With the arrow starting at 100 and the
    // label ending at 91, columns 92 to 99 are blank, which is 100 - 91 - 1 = 8.
    EXPECT_GE(arrowLeft - x - 1, kClassicGap);
    DestroyMenu(popup);
}

}  // namespace
