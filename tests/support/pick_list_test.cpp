// The pick list: Cancel stays the default until a line is chosen, then Enter and a double-click on
// a line act as the first button; a first button without a label (a list only to look at) never
// takes over.
#include "support/pick_list.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/dialog.h"
#include "platform/core/state.h"
#include "platform/platform.h"
#include "platform/resource/resource.h"

namespace {

using platform::resource::ControlTemplate;
using platform::resource::DialogTemplate;

// PickProc tells the list's notifications from button presses by this id, and Control gives the
// control that carries it the taller height.
constexpr int kList = 302;

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
std::vector<int> g_pressed;

// A command from the list is passed on to PickListNotify. Other command ids are recorded, so
// g_pressed holds the buttons in the order they were pressed. Nothing here closes the dialog,
// which lets one test send several keys to it.
BOOL PickProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND) return FALSE;
    if (LOWORD(wParam) == kList) {
        // The first button starts disabled and is enabled on each notification of the list,
        // whatever its label. In the test without a label it is therefore the empty label, not a
        // disabled button, that keeps Cancel the default.
        EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
        PickListNotify(dialog, IDOK, HIWORD(wParam));
    } else {
        g_pressed.push_back(LOWORD(wParam));
    }
    return TRUE;
}

ControlTemplate Control(int id, const char* cls, const char* text, DWORD style, int y) {
    ControlTemplate c;
    c.id = id;
    c.className = cls;
    c.text = text;
    c.style = style;
    c.x = 4;
    c.y = y;
    c.cx = 90;
    c.cy = id == kList ? 60 : 14;
    return c;
}

class PickList : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::StartForTests();
        g_pressed.clear();
    }
    void TearDown() override { platform::ResetForTests(); }

    static HWND Open(const char* firstLabel) {
        DialogTemplate t;
        t.name = "DLG_PICK";
        t.caption = "Pick";
        t.cx = 100;
        t.cy = 110;
        t.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        t.controls = {Control(kList, "LISTBOX", "", LBS_NOTIFY | WS_TABSTOP, 4),
                      Control(IDOK, "CclBtn", firstLabel, WS_TABSTOP | WS_DISABLED, 70),
                      Control(IDCANCEL, "CclBtn", "Cancel", BS_DEFPUSHBUTTON | WS_TABSTOP, 90)};
        HWND d = platform::core::CreateModelessDialog(t, nullptr, PickProc, 0, {});
        for (const char* line : {"One", "Two"})
            SendDlgItemMessage(d, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
        SetFocus(GetDlgItem(d, kList));
        return d;
    }
    // No message loop runs here, so the key goes straight to DialogKeyHandled, which turns it into
    // a press of the current default button.
    static void Enter(HWND d) {
        const MSG enter{GetDlgItem(d, kList), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
        platform::core::DialogKeyHandled(d, enter);
    }
    static void DoubleClickFirstLine(HWND d) {
        SendDlgItemMessage(d, kList, WM_LBUTTONDBLCLK, 0, MAKELPARAM(8, 4));
    }
};

TEST_F(PickList, EnterIsCancelUntilALineIsChosenThenTheFirstButton) {
    HWND d = Open("Edit");
    Enter(d);
    EXPECT_EQ(g_pressed, std::vector<int>{IDCANCEL});
    SendDlgItemMessage(d, kList, WM_KEYDOWN, VK_DOWN, 0);
    Enter(d);
    EXPECT_EQ(g_pressed, (std::vector<int>{IDCANCEL, IDOK}));
}

TEST_F(PickList, ADoubleClickOnALinePressesTheFirstButton) {
    HWND d = Open("Delete");
    DoubleClickFirstLine(d);
    EXPECT_EQ(g_pressed, std::vector<int>{IDOK});
    EXPECT_EQ(SendDlgItemMessage(d, kList, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(PickList, AFirstButtonWithoutALabelNeverTakesOver) {
    HWND d = Open("");
    // This must record nothing, so the only entry comes from the Enter after it.
    DoubleClickFirstLine(d);
    Enter(d);
    EXPECT_EQ(g_pressed, std::vector<int>{IDCANCEL});
}

}  // namespace
