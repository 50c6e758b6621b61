// The program's view of the custom-control library: loaded once by name, each call reaching the
// platform's dialog and message box; with no library loaded, nothing appears and nothing fails.
#include "support/custom_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/windows.h"
#include "platform/platform.h"
#include "platform/resource/resource.h"
#include "platform/system/trace.h"

namespace {

using platform::resource::DialogTemplate;

// Registers a small probe dialog in the platform's resources and collects trace lines, so a test
// can tell whether a call really reached a dialog or message box. The probe's procedure records
// the parameter it receives and closes itself, which lets modal calls return without a user. One
// test makes the calls with no library loaded and expects zero or null from them; the other loads
// it, repeats most of them, then frees it and expects the zeros back. The library is reset before
// the platform it calls into.
class CustomControls : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::StartForTests();
        platform::trace::SetSink([this](std::string_view line) { m_lines.emplace_back(line); });
        DialogTemplate probe;
        probe.name = "DLG_PROBE";
        probe.caption = "Probe";
        probe.cx = 100;
        probe.cy = 40;
        platform::resource::Script script;
        script.dialogs.push_back(probe);
        platform::resource::AddScript(std::move(script));
        // The value is static and outlives a fixture object, so it is set back here. -1 means that
        // no procedure ran, which 0 could not say, because CCLDialogBox passes 0.
        s_initParam = -1;
    }
    void TearDown() override {
        ResetControlLibrary();
        platform::resource::ClearScripts();
        platform::ResetForTests();
    }

    // Ends at once with its WM_INITDIALOG lParam + 1, so the result shows what arrived.
    static BOOL ProbeProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
        if (message != WM_INITDIALOG) return FALSE;
        s_initParam = lParam;
        // Adding 1 keeps a dialog that ran with parameter 0 apart from a call that did nothing:
        // the first returns 1, the second 0.
        EndDialog(dialog, static_cast<int>(lParam) + 1);
        return TRUE;
    }

    std::vector<std::string> m_lines;
    // Dialog procedures are plain functions: what they saw is kept where they can reach it.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
    static inline LPARAM s_initParam = -1;
};

TEST_F(CustomControls, WithoutTheLibraryNothingAppears) {
    ASSERT_FALSE(ControlLibraryLoaded());
    // IDOK is 1, so 0 cannot be mistaken for a pressed button.
    EXPECT_EQ(CCLMessageBox(nullptr, "Text", "Date Vog", MB_OK), 0);
    EXPECT_EQ(CCLDialogBox(nullptr, "DLG_PROBE", nullptr, ProbeProc), 0);
    EXPECT_EQ(CCLDialogBoxParam(nullptr, "DLG_PROBE", nullptr, ProbeProc, 41), 0);
    EXPECT_EQ(CCLCreateDialog(nullptr, "DLG_PROBE", nullptr, ProbeProc), nullptr);
    EXPECT_EQ(CCLDefDlgProc(nullptr, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(CCLGetVersion(), 0);
    EXPECT_EQ(s_initParam, -1) << "a dialog procedure ran";
    EXPECT_TRUE(m_lines.empty());
    EXPECT_TRUE(platform::core::TopLevelWindows().empty());
}

TEST_F(CustomControls, LoadedCallsReachTheDialogsAndMessageBox) {
    ASSERT_TRUE(LoadControlLibrary());
    EXPECT_TRUE(LoadControlLibrary()) << "loading again keeps the library";
    EXPECT_EQ(CCLGetVersion(), 0x0200);

    EXPECT_EQ(CCLDialogBox(nullptr, "DLG_PROBE", nullptr, ProbeProc), 1);
    EXPECT_EQ(s_initParam, 0);
    // The parameter makes the whole trip: 41 arrives in WM_INITDIALOG, and EndDialog sends back 41
    // + 1.
    EXPECT_EQ(CCLDialogBoxParam(nullptr, "DLG_PROBE", nullptr, ProbeProc, 41), 42);
    EXPECT_EQ(s_initParam, 41);

    EXPECT_EQ(CCLMessageBox(nullptr, "Vog is starting up.", "Date Vog", MB_OK | MB_ICONINFORMATION),
              IDOK);
    // Calling front on an empty vector is undefined, so the test stops here if nothing was traced.
    ASSERT_FALSE(m_lines.empty());
    // Being the first line, it also shows that the two dialogs before it left nothing in the
    // trace.
    EXPECT_EQ(m_lines.front(), "msgbox \"Date Vog\" \"Vog is starting up.\" OK information");

    const HWND modeless = CCLCreateDialog(nullptr, "DLG_PROBE", nullptr, ProbeProc);
    // The probe calls EndDialog during creation here too, yet a window must come back, and the
    // test destroys it itself.
    ASSERT_NE(modeless, nullptr);
    DestroyWindow(modeless);

    FreeControlLibrary();
    EXPECT_FALSE(ControlLibraryLoaded());
    EXPECT_EQ(CCLGetVersion(), 0);
    EXPECT_EQ(CCLMessageBox(nullptr, "Again", "Date Vog", MB_OK), 0);
}

}  // namespace
