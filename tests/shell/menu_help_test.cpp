// Every command of both menu bars has its help text, and the status line follows the menu
// selection only for command numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"
#include "resources/events_names.h"
#include "resources/shell_names.h"
#include "shell/commands.h"
#include "shell/shell_state.h"

namespace {

class MenuHelp : public ::testing::Test {
  protected:
    void SetUp() override { platform::StartForTests(); }
    void TearDown() override {
        ResetShell();
        platform::ResetForTests();
    }
};

void CollectCommands(HMENU menu, std::vector<UINT>& out) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU popup = GetSubMenu(menu, i)) {
            CollectCommands(popup, out);
        } else if (!(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR)) {
            out.push_back(GetMenuItemID(menu, i));
        }
    }
}

TEST_F(MenuHelp, EveryItemOfBothBarsHasAHelpText) {
    for (const char* name : {"AMENU", "JOBMENU"}) {
        HMENU bar = LoadMenu(nullptr, name);
        ASSERT_NE(bar, nullptr) << name;
        std::vector<UINT> commands;
        CollectCommands(bar, commands);
        EXPECT_GT(commands.size(), 10U) << name;
        for (UINT command : commands) {
            EXPECT_NE(MenuHelpText(static_cast<WORD>(command)), nullptr)
                << name << " item " << command;
        }
        DestroyMenu(bar);
    }
}

TEST_F(MenuHelp, OnlyCommandNumbersChangeTheStatusText) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "menu-help-test";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND hwnd = CreateWindow("menu-help-test", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    CommandHandler(hwnd, WM_MENUSELECT, MAKEWPARAM(CM_EXIT, MF_HILITE), 0);
    EXPECT_EQ(Shell().statusText, "Quit Program");
    // A popup (item 0), a separator and the closing of the menu leave the last text in place.
    CommandHandler(hwnd, WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP | MF_HILITE), 0);
    CommandHandler(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    CommandHandler(hwnd, WM_MENUSELECT, MAKEWPARAM(3, MF_HILITE), 0);
    EXPECT_EQ(Shell().statusText, "Quit Program");
    // Only the command number counts, not the rest of wParam.
    CommandHandler(hwnd, WM_MENUSELECT, MAKEWPARAM(CM_COMPRESS_EVENTS, 0x1234), 0);
    EXPECT_EQ(Shell().statusText, "Eliminate Deleted Events From Disk");
    DestroyWindow(hwnd);
}

}  // namespace
