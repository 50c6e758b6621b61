// Captions and frames of the demo's windows on a real display. With no window manager the
// program draws each caption bar itself (the active one dark with light text, the others light
// with dark text, each with its system-menu box), a drag on it moves the window, and a double
// click on the box closes it. With a window manager its frame is the only one, and dialogs and
// message boxes ask it for a fixed size with no maximise.
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "smoke_fixture.h"

namespace smoke {
namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kActiveCaption = 0x000080;
constexpr std::uint32_t kInactiveCaption = 0xFFFFFF;
// The demo's main window is 300x200 with its frame and caption; its client area 296x178 less
// the menu bar. Its dialog DLG_DEMO is 200x150 template units, Cancel centred at 99,130.
constexpr int kMainWidth = 300, kMainHeight = 200;
constexpr int kUnitsWide = 200, kUnitsHigh = 150;
constexpr int kCancelX = 99, kCancelY = 130;
constexpr int kDragX = 120, kDragY = 80;
constexpr int kBar = kDrawnCaption - 1;  // the bar, above the line that closes it
constexpr int kMenuBox = kBar;           // the system-menu box is square

// The caption bar of a window drawn whole at `whole`, right of its system-menu box.
Geometry Bar(const Geometry& whole) {
    return Geometry{whole.x + kDrawnFrame + kMenuBox + 1, whole.y + kDrawnFrame,
                    whole.width - 2 * kDrawnFrame - kMenuBox - 1, kBar};
}

class CaptionTest : public SmokeTest {
  protected:
    // The windows named `name` that are on the screen.
    std::vector<std::string> Named(const std::string& name) const {
        std::istringstream ids(Tool("search --onlyvisible --name '^" + name + "$'"));
        std::vector<std::string> out;
        for (std::string id; ids >> id;) out.push_back(id);
        return out;
    }
};

// Most of the bar in the caption's colour, and its text in the other colour of the pair.
void ExpectCaption(const Shot& shot, const Geometry& whole, bool active, const char* which) {
    const Geometry bar = Bar(whole);
    const std::uint32_t fill = active ? kActiveCaption : kInactiveCaption;
    const std::uint32_t text = active ? kWhite : 0x000000;
    EXPECT_GT(shot.Count(bar, fill), bar.width * bar.height * 3 / 4) << which;
    EXPECT_GT(shot.Count(bar, text), 30) << which << ": its caption text";
    // The system-menu box on the left: grey, with its bar in white.
    const Geometry box{whole.x + kDrawnFrame, whole.y + kDrawnFrame, kMenuBox, kMenuBox};
    EXPECT_GT(shot.Count(box, kFace), kMenuBox * kMenuBox / 2) << which;
    EXPECT_GT(shot.Count(box, kWhite), 10) << which;
}

TEST_F(CaptionTest, WithoutAWindowManagerCaptionsAreDrawnAndMoveTheirWindows) {
    Start(VOG_DEMO);
    const std::string main = WaitWindow("Demo");
    ASSERT_FALSE(main.empty());
    ASSERT_TRUE(WaitLine("main shown"));
    const Geometry mainWhole = WholeOf(main);
    EXPECT_EQ(mainWhole.width, kMainWidth) << "the X window holds the frame";
    EXPECT_EQ(mainWhole.height, kMainHeight);
    {
        const Shot shot(Screenshot("caption-main.png"));
        ASSERT_TRUE(shot.Ok());
        ExpectCaption(shot, mainWhole, true, "the main window");
        const Geometry pixels = GeometryOf(main);
        EXPECT_EQ(shot.At(pixels.x + pixels.width / 2, pixels.y + 2), kWhite) << "its menu bar";
    }

    Do("key F2");
    ASSERT_TRUE(WaitLine("open DLG_DEMO \"Demo Dialog\""));
    const std::string dialog = WaitWindow("Demo Dialog");
    ASSERT_FALSE(dialog.empty());
    std::this_thread::sleep_for(200ms);
    const Geometry before = WholeOf(dialog);
    {
        const Shot shot(Screenshot("caption-dialog.png"));
        ASSERT_TRUE(shot.Ok());
        ExpectCaption(shot, before, true, "the dialog");
        ExpectCaption(shot, mainWhole, false, "the main window under it");
    }

    // Pressed on the caption and dragged, the dialog follows the pointer.
    const Geometry bar = Bar(before);
    const int grabX = bar.x + bar.width / 2;
    const int grabY = bar.y + bar.height / 2;
    Do("mousemove --sync " + std::to_string(grabX) + " " + std::to_string(grabY) +
       " sleep 0.1 mousedown 1 sleep 0.1 mousemove --sync " + std::to_string(grabX + kDragX / 2) +
       " " + std::to_string(grabY + kDragY / 2) + " sleep 0.1 mousemove --sync " +
       std::to_string(grabX + kDragX) + " " + std::to_string(grabY + kDragY) +
       " sleep 0.1 mouseup 1");
    std::this_thread::sleep_for(300ms);
    const Geometry after = WholeOf(dialog);
    EXPECT_EQ(after.x, before.x + kDragX);
    EXPECT_EQ(after.y, before.y + kDragY);
    Screenshot("caption-dragged.png");

    // The program knows where it went: a click on Cancel at its new place lands.
    const Geometry d = GeometryOf(dialog);
    Click(d.x + kCancelX * d.width / kUnitsWide, d.y + kCancelY * d.height / kUnitsHigh);
    ASSERT_TRUE(WaitLine("close DLG_DEMO 0")) << "the click missed Cancel after the move";

    // A double click on the main window's system-menu box closes it.
    std::this_thread::sleep_for(200ms);
    const int boxX = mainWhole.x + kDrawnFrame + kMenuBox / 2;
    const int boxY = mainWhole.y + kDrawnFrame + kMenuBox / 2;
    Do("mousemove --sync " + std::to_string(boxX) + " " + std::to_string(boxY) +
       " sleep 0.1 click --repeat 2 --delay 80 1");
    EXPECT_EQ(app->WaitExit(5s), 0);
    EXPECT_TRUE(WaitLine("exit 0"));
}

TEST_F(CaptionTest, WithAWindowManagerItsFrameIsTheOnlyOneAndDialogsCannotBeMaximised) {
    if (!StartWindowManager()) GTEST_SKIP() << "openbox or xprop is not installed";
    Start(VOG_DEMO);
    const std::string main = WaitWindow("Demo");
    ASSERT_FALSE(main.empty());
    ASSERT_TRUE(WaitLine("main shown"));
    std::this_thread::sleep_for(300ms);
    const Geometry m = WholeOf(main);
    EXPECT_EQ(m.width, kMainWidth - 2 * kDrawnFrame) << "our window holds the client area only";
    {
        const Shot shot(Screenshot("caption-managed.png"));
        ASSERT_TRUE(shot.Ok());
        // The top of our window is the menu bar, not a caption of ours.
        EXPECT_EQ(shot.Count(Geometry{m.x, m.y, m.width, 4}, kActiveCaption), 0);
        EXPECT_GT(shot.Count(Geometry{m.x, m.y, m.width, 4}, kWhite), m.width * 3);
    }

    Do("key F2");
    ASSERT_TRUE(WaitLine("open DLG_DEMO \"Demo Dialog\""));
    const std::string dialog = WaitWindow("Demo Dialog");
    ASSERT_FALSE(dialog.empty());
    Do("key Return");  // OK asks first
    ASSERT_TRUE(WaitLine("msgbox \"Demo\" \"Close the dialog?\" Yes/No question"));
    std::string box;
    for (int i = 0; i < 50 && box.empty(); ++i) {
        for (const std::string& id : Named("Demo")) {
            if (id != main) box = id;
        }
        if (box.empty()) std::this_thread::sleep_for(50ms);
    }
    ASSERT_FALSE(box.empty()) << "no message box on the screen";
    std::this_thread::sleep_for(300ms);
    for (const std::string& id : {dialog, box}) {
        const Geometry g = WholeOf(id);
        const std::string actions = Properties(id, "_NET_WM_ALLOWED_ACTIONS");
        EXPECT_EQ(actions.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << actions;
        EXPECT_EQ(actions.find("_NET_WM_ACTION_RESIZE"), std::string::npos) << actions;
        // Openbox draws a title bar's buttons from the Motif hints: these allow moving and
        // closing only (functions 0x24), and decorate with a border, title and menu (0x1a).
        const std::string motif = Properties(id, "_MOTIF_WM_HINTS");
        EXPECT_NE(motif.find("= 0x3, 0x24, 0x1a"), std::string::npos) << motif;
        const std::string hints = Properties(id, "WM_NORMAL_HINTS");
        const std::string size = std::to_string(g.width) + " by " + std::to_string(g.height);
        EXPECT_NE(hints.find("minimum size: " + size), std::string::npos) << hints;
        EXPECT_NE(hints.find("maximum size: " + size), std::string::npos) << hints;
    }
    Do("key Tab space");  // No
    ASSERT_TRUE(WaitLine("answer No"));
    Do("key Escape");
    ASSERT_TRUE(WaitLine("close DLG_DEMO 0"));
}

}  // namespace
}  // namespace smoke
