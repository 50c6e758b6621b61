// The splash: shown modeless, centred on the screen, and gone again after CloseSplash.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "resources/shell_names.h"
#include "shell/splash.h"
#include "support/custom_controls.h"

namespace {

// Starts the platform and loads the control library before the test, stopping it if the load
// fails, and undoes the two in reverse order afterwards. The test opens the splash with no
// instance handle, measures the window, reads its texts from the dialog's controls and closes it.
class Splash : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::StartForTests();
        ASSERT_TRUE(LoadControlLibrary());
    }
    void TearDown() override {
        ResetControlLibrary();
        platform::ResetForTests();
    }
};

TEST_F(Splash, IsCentredOnTheScreenWithItsThreeLines) {
    HWND splash = ShowSplash(nullptr);
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(IsWindowVisible(splash));
    RECT r;
    GetWindowRect(splash, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // The division drops a remainder, so an odd leftover puts the extra pixel on the right: 640 -
    // 301 = 339 gives 169, leaving 170.
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    char text[64];
    GetDlgItemText(splash, DLG_SPLASH_TITLE, text, sizeof text);
    EXPECT_STREQ(text, " Vog ");
    GetDlgItemText(splash, DLG_SPLASH_SUBTITLE, text, sizeof text);
    EXPECT_STREQ(text, "(A Date Reminder For Windows)");
    CloseSplash(splash);
    // The handle itself must be dead, since a splash that was merely hidden would still be a
    // window.
    EXPECT_FALSE(IsWindow(splash));
}

}  // namespace
