// The demo program in a real window: an Xvfb display of its own, the program started on it with
// the SDL backend, then driven as a person would with xdotool, and looked at in screenshots.
#include <string>
#include <thread>

#include "smoke_fixture.h"

namespace smoke {
namespace {

using namespace std::chrono_literals;

// What the demo drives: File > Open Dialog opens DLG_DEMO, whose field 110 sits at 136,18,40,12
// of its 200x150 template units. Bar and popup positions are pixels of the window.
constexpr int kBarItemX = 20, kBarItemY = 10;
constexpr int kPopupItemX = 40, kPopupItemY = 30;
constexpr int kUnitsWide = 200, kUnitsHigh = 150;
constexpr int kFieldX = 136, kFieldY = 18, kFieldWide = 40, kFieldHigh = 12;
constexpr int kTabsToCancel = 4;  // Tab presses from the field to Cancel

TEST_F(SmokeTest, MenuDialogTypingAndKeyboardInARealWindow) {
    Start(VOG_DEMO);
    const std::string main = WaitWindow("Demo");
    ASSERT_FALSE(main.empty()) << "no main window \"Demo\" appeared";
    const Geometry mainAt = GeometryOf(main);
    ASSERT_GT(mainAt.width, 0);
    {
        const Shot shot(Screenshot("smoke-main.png"));
        ASSERT_TRUE(shot.Ok());
        // Our menu bar across the top of the window, with its item texts in it.
        EXPECT_EQ(shot.At(mainAt.x + mainAt.width / 2, mainAt.y + 2), kWhite);
        EXPECT_GT(shot.CountDark(Geometry{mainAt.x, mainAt.y, 60, 18}), 10);
        EXPECT_EQ(shot.At(mainAt.x + mainAt.width / 2, mainAt.y + mainAt.height - 3), kFace);
    }

    // The menu with the mouse: press on the bar item, move onto the popup's item, let go there.
    Click(mainAt.x + kBarItemX, mainAt.y + kBarItemY);
    Do("mousemove --sync " + std::to_string(mainAt.x + kPopupItemX) + " " +
       std::to_string(mainAt.y + kPopupItemY));
    {
        const Shot shot(Screenshot("smoke-menu.png"));
        ASSERT_TRUE(shot.Ok());
        // The chosen bar item and the popup item under the mouse are highlighted.
        EXPECT_EQ(shot.At(mainAt.x + 3, mainAt.y + 3), kHighlight);
        EXPECT_GT(
            shot.Count(Geometry{mainAt.x + 4, mainAt.y + kPopupItemY - 4, 100, 8}, kHighlight),
            400);
    }
    Click(mainAt.x + kPopupItemX, mainAt.y + kPopupItemY);
    ASSERT_TRUE(WaitLine("open DLG_DEMO \"Demo Dialog\""));
    const std::string dialog = WaitWindow("Demo Dialog");
    ASSERT_FALSE(dialog.empty());
    const Geometry d = GeometryOf(dialog);

    // Type into the field: click it, erase what it holds, type.
    const Geometry field{d.x + kFieldX * d.width / kUnitsWide,
                         d.y + kFieldY * d.height / kUnitsHigh, kFieldWide * d.width / kUnitsWide,
                         kFieldHigh * d.height / kUnitsHigh};
    Do("windowfocus --sync " + dialog);
    Click(field.x + field.width - 4, field.y + field.height / 2);
    Do("key BackSpace BackSpace BackSpace");
    const Geometry inside{field.x + 3, field.y + 3, field.width - 6, field.height - 6};
    int emptyDark = 0;
    {
        const Shot shot(Screenshot("smoke-empty-field.png"));
        ASSERT_TRUE(shot.Ok());
        emptyDark = shot.CountDark(inside);
        EXPECT_LT(emptyDark, field.height) << "nothing but the caret is left";
    }
    Do("type 42");
    {
        const Shot shot(Screenshot("smoke-dialog.png"));
        ASSERT_TRUE(shot.Ok());
        EXPECT_EQ(shot.At(d.x + 4, d.y + 4), kFace);
        EXPECT_GT(shot.Count(field, kWhite), field.width * field.height / 3);
        EXPECT_GT(shot.CountDark(inside), emptyDark + 20) << "the typed text shows in the field";
    }

    // A button by the keyboard: Tab to Cancel, then the space bar.
    for (int i = 0; i < kTabsToCancel; ++i) Do("key Tab");
    Do("key space");
    ASSERT_TRUE(WaitLine("close DLG_DEMO 0"));

    // Alt+X ends the program through its accelerator.
    Do("windowfocus --sync " + main);
    Do("key alt+x");
    EXPECT_EQ(app->WaitExit(5s), 0);
    EXPECT_TRUE(WaitLine("exit 0"));
}

// With no window manager on the display, the keyboard still follows the program: a dialog
// takes it when it opens, and when a message box over it closes the dialog has it again, and
// then the main window. No window is focused by hand.
TEST_F(SmokeTest, TheKeyboardFollowsNestedDialogsWithoutAWindowManager) {
    Start(VOG_DEMO);
    const std::string main = WaitWindow("Demo");
    ASSERT_FALSE(main.empty()) << "no main window \"Demo\" appeared";
    Do("windowfocus --sync " + main);
    Do("key F2");
    ASSERT_TRUE(WaitLine("open DLG_DEMO \"Demo Dialog\""));
    ASSERT_FALSE(WaitWindow("Demo Dialog").empty());
    Do("key Return");  // OK asks first
    ASSERT_TRUE(WaitLine("msgbox \"Demo\" \"Close the dialog?\" Yes/No question"));
    std::this_thread::sleep_for(300ms);  // the box is mapped
    Do("key Tab space");                 // No: the dialog stays
    ASSERT_TRUE(WaitLine("answer No"));
    Do("key Escape");
    ASSERT_TRUE(WaitLine("close DLG_DEMO 0")) << "the dialog did not get the keyboard back";
    Do("key alt+x");
    EXPECT_EQ(app->WaitExit(5s), 0) << "the main window did not get the keyboard back";
}

}  // namespace
}  // namespace smoke
