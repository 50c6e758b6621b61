// Modal dialogs: their own loop, the owner's timer inside it, the keyboard, and the transcript.
#include <string>
#include <vector>

#include "fixture.h"

namespace {

// Runs modal dialogs against one owner window and checks what they return, what the transcript
// records and whether the owner is usable again. A test queues a script and calls DialogBox, whose
// loop feeds the scripted input to the dialog procedure; the value given to EndDialog comes back
// as the call's result. The procedures are plain callbacks, so they report through the globals,
// and SetUp must create the owner and the templates before a dialog opens.
int g_ticks = 0;
bool g_ownerEnabledInside = true;
HWND g_owner = nullptr;

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        ++g_ticks;
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL TestDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // Sampled while the dialog is starting, which shows that the owner is disabled before
            // WM_INITDIALOG is sent, not when the first input arrives.
            g_ownerEnabledInside = IsWindowEnabled(g_owner) != 0;
            if (lParam == 99) EndDialog(dialog, 7);  // closes before it is ever seen
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

class ModalTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        g_ticks = 0;
        WNDCLASS wc;
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "owner";
        RegisterClass(&wc);
        g_owner = CreateWindow("owner", "Owner", WS_OVERLAPPEDWINDOW, 50, 50, 350, 220, nullptr,
                               nullptr, nullptr, nullptr);
        ShowWindow(g_owner, SW_SHOW);
        AddDialogs({TestDialog("DLG_TEST"), TestDialog("DLG_INNER")});
        // Drops whatever setup has recorded, so tests can compare the whole transcript with their
        // own lines.
        transcript.clear();
    }
};

TEST_F(ModalTest, OwnerTimerTicksInsideTheDialogWhileTheOwnerIsDisabled) {
    SetTimer(g_owner, 1, 15000, nullptr);
    // The waits are in seconds against a 15000 ms timer: 45 / 15 gives three ticks before the
    // press and 30 / 15 gives two after it.
    Script("wait 45\npress 1\nwait 30\n");
    int result = -1;
    const int code = RunUntilEnd([&] {
        result = DialogBox(nullptr, "DLG_TEST", g_owner, TestDlgProc);
        // The last wait falls after the dialog has closed, so this loop has to dispatch the
        // owner's remaining timer messages.
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(g_ownerEnabledInside);
    EXPECT_TRUE(IsWindowEnabled(g_owner));
    EXPECT_EQ(g_ticks, 5);  // three inside the dialog, two after it
    EXPECT_EQ(transcript, (std::vector<std::string>{"open DLG_TEST \"Test Dialog\"",
                                                    "close DLG_TEST 1", "end"}));
}

TEST_F(ModalTest, NestedDialogsEndInsideOut) {
    // Static because a member function of a local class cannot use the test's automatic variables;
    // the assignment below resets it when the test is repeated in one process.
    static int inner = -1;
    inner = -1;
    struct Outer {
        static BOOL Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
            if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
                // Runs a second loop within the outer dialog's WM_COMMAND, so EndDialog with 3
                // waits until the inner one has returned. The script's press 1 leads here, and
                // press 2 is IDCANCEL, making inner 0.
                inner = DialogBox(nullptr, "DLG_INNER", dialog, TestDlgProc);
                EndDialog(dialog, 3);
                return TRUE;
            }
            return message == WM_INITDIALOG;
        }
    };
    Script("press 1\nexpect caption \"Test Dialog\"\npress 2\n");
    int outer = -1;
    RunUntilEnd([&] {
        outer = DialogBox(nullptr, "DLG_TEST", g_owner, Outer::Proc);
        MSG msg;
        GetMessage(&msg, nullptr, 0, 0);
    });
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(outer, 3);
    EXPECT_EQ(transcript, (std::vector<std::string>{
                              "open DLG_TEST \"Test Dialog\"", "open DLG_INNER \"Test Dialog\"",
                              "close DLG_INNER 0", "close DLG_TEST 3", "end"}));
}

TEST_F(ModalTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
    Script("key Enter\n");
    int result = -1;
    RunUntilEnd([&] { result = DialogBox(nullptr, "DLG_TEST", g_owner, TestDlgProc); });
    EXPECT_EQ(result, 1);
    Script("key Escape\n");
    // The result still holds 1 from the first dialog, so 0 proves that Escape was answered by this
    // one.
    RunUntilEnd([&] { result = DialogBox(nullptr, "DLG_TEST", g_owner, TestDlgProc); });
    EXPECT_EQ(result, 0);
}

TEST_F(ModalTest, ADialogEndedWhileStartingNeverAppears) {
    // The 99 reaches WM_INITDIALOG as lParam, where EndDialog sets the 7 returned here.
    EXPECT_EQ(DialogBoxParam(nullptr, "DLG_TEST", g_owner, TestDlgProc, 99), 7);
    EXPECT_TRUE(transcript.empty());
    EXPECT_TRUE(IsWindowEnabled(g_owner));
}

TEST_F(ModalTest, WithNoScriptTheDefaultButtonAnswers) {
    EXPECT_EQ(DialogBox(nullptr, "DLG_TEST", g_owner, TestDlgProc), 1);
}

TEST_F(ModalTest, AMissingTemplateFails) {
    EXPECT_EQ(DialogBox(nullptr, "DLG_NONE", g_owner, TestDlgProc), -1);
}

TEST_F(ModalTest, TabMovesTheFocusInControlOrderAndWraps) {
    // Modeless, so the call returns with the dialog still open for the queries below, and the test
    // must destroy it itself.
    HWND dialog = CreateDialog(nullptr, "DLG_TEST", g_owner, TestDlgProc);
    ASSERT_NE(dialog, nullptr);
    HWND edit = GetDlgItem(dialog, 110);
    HWND ok = GetDlgItem(dialog, IDOK);
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    EXPECT_EQ(GetNextDlgTabItem(dialog, edit, FALSE), ok);
    EXPECT_EQ(GetNextDlgTabItem(dialog, cancel, FALSE), edit);
    EXPECT_EQ(GetNextDlgTabItem(dialog, edit, TRUE), cancel);
    // A disabled control is passed over: from the edit the next stop becomes Cancel instead of OK.
    EnableWindow(ok, FALSE);
    EXPECT_EQ(GetNextDlgTabItem(dialog, edit, FALSE), cancel);
    DestroyWindow(dialog);
}

}  // namespace
