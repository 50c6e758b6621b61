// The real program on a screen with a scale of 2 (VOG_SCALE=2) beside the same at scale 1: its
// windows twice as large, a dialog's text drawn whole at twice the size, and a click on a button
// where the scaled dialog shows it.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "smoke_fixture.h"

namespace smoke {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const char* kClock = "VOG_CLOCK=2024-03-15 10:00";
// DLG_WEEKEND: 130x124 template units; the check boxes within 20..110 by 10..93, the Cancel
// button at 72,100, 44x20.
constexpr int kUnitsWide = 130, kUnitsHigh = 124;
constexpr int kBoxesLeft = 20, kBoxesTop = 10, kBoxesRight = 110, kBoxesBottom = 93;
constexpr int kCancelX = 72 + 44 / 2, kCancelY = 100 + 20 / 2;
constexpr std::size_t kDayLines = 7;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Have(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

struct Seen {
    Geometry main;
    Geometry dialog;
    std::vector<Geometry> lines;  // the check boxes' rows of ink
    Geometry ink;                 // the check boxes' ink from left to right
};

class ScaleSmokeTest : public SmokeTest {
  protected:
    // Room for the program's whole screen at scale 2.
    std::string ScreenSize() const override { return "2048x1536x24"; }

    // A home made by a first headless run, with the no-events notice off.
    void PrepareHome() {
        const fs::path home = dir / "home";
        Process first({VOG_PROGRAM},
                      {"VOG_BACKEND=headless", "VOG_HOME=" + home.string(),
                       "VOG_TRANSCRIPT=" + (dir / "first").string(), "LC_ALL=C", kClock});
        ASSERT_TRUE(first.Started());
        ASSERT_EQ(first.WaitExit(20s), 0) << Read(dir / "first");
        std::string ini = Read(home / "vog.ini");
        const std::string on = "Notice=HasNotice";
        const auto at = ini.find(on);
        ASSERT_NE(at, std::string::npos) << ini;
        ini.replace(at, on.size(), "Notice=NoNotice");
        std::ofstream(home / "vog.ini", std::ios::binary) << ini;
    }

    // Starts the program at `scale`, opens Weekend Days from the keyboard, looks at it, cancels
    // it with a click on its Cancel button and ends the program.
    void Look(int scale, Seen& seen) {
        const std::string name = "vog-scale-" + std::to_string(scale) + ".png";
        Start(VOG_PROGRAM,
              {"LC_ALL=C", kClock, "VOG_SCALE=" + std::to_string(scale), "GDK_SCALE="});
        const std::string main = WaitWindow("Date Vog");
        ASSERT_FALSE(main.empty()) << "no main window at scale " << scale << "\n"
                                   << Read(dir / "transcript");
        ASSERT_TRUE(WaitLine("main shown"));
        ASSERT_TRUE(WaitLine("close DLG_SPLASH 0"));  // its window gone before the keys come
        seen.main = GeometryOf(main);
        Do("windowfocus --sync " + main);
        Do("key alt+d");
        Do("key w");
        const std::string dialog = WaitWindow("Weekend Days");
        ASSERT_FALSE(dialog.empty()) << "no Weekend Days dialog at scale " << scale << "\n"
                                     << Read(dir / "transcript");
        const Geometry d = GeometryOf(dialog);
        seen.dialog = d;
        const auto x = [&](int units) { return d.x + units * d.width / kUnitsWide; };
        const auto y = [&](int units) { return d.y + units * d.height / kUnitsHigh; };
        {
            const Shot shot(Screenshot(name));
            ASSERT_TRUE(shot.Ok());
            const Geometry boxes{x(kBoxesLeft), y(kBoxesTop), x(kBoxesRight) - x(kBoxesLeft),
                                 y(kBoxesBottom) - y(kBoxesTop)};
            seen.lines = shot.DarkRuns(boxes, true, scale);
            const std::vector<Geometry> across = shot.DarkRuns(boxes, false, boxes.width);
            ASSERT_EQ(across.size(), 1u);
            seen.ink = across.front();
        }
        Click(x(kCancelX), y(kCancelY));
        ASSERT_TRUE(WaitLine("close DLG_WEEKEND 0"))
            << "the click missed Cancel at scale " << scale;
        Do("windowfocus --sync " + main);
        Do("key alt+x");
        EXPECT_EQ(app->WaitExit(5s), 0) << Read(dir / "transcript");
        app.reset();
        fs::remove(dir / "transcript");
    }

    // The main window's size, with the frame it draws, when the program starts with `env`; the
    // program is ended.
    Geometry MainWindow(const std::vector<std::string>& env) {
        std::vector<std::string> all{"LC_ALL=C", kClock};
        all.insert(all.end(), env.begin(), env.end());
        Start(VOG_PROGRAM, all);
        const std::string main = WaitWindow("Date Vog");
        const Geometry g = main.empty() ? Geometry{} : WholeOf(main);
        app.reset();
        return g;
    }
};

TEST_F(ScaleSmokeTest, AnXftDpiOf192IsScaleTwo) {
    if (!Have("xprop")) GTEST_SKIP() << "xprop is not installed";
    PrepareHome();
    const Geometry one = MainWindow({"VOG_SCALE=1"});
    ASSERT_GT(one.width, 0);
    // What xrdb would load: the resource database on the root window. A client stays connected
    // meanwhile, as the X server starts afresh (losing it) when its last client leaves.
    const Process keeper({"xprop", "-root", "-spy", "RESOURCE_MANAGER"}, {"DISPLAY=" + display});
    const std::string set = "DISPLAY=" + display +
                            " xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "
                            "'Xft.dpi: 192' && DISPLAY=" +
                            display + " xprop -root RESOURCE_MANAGER | grep -q 192";
    bool kept = false;
    for (int i = 0; i < 50 && !kept; ++i) {
        kept = std::system(set.c_str()) == 0;
        if (!kept) std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(kept) << "the resource database did not stay on the root window";
    const Geometry xft = MainWindow({"VOG_SCALE=", "GDK_SCALE="});
    EXPECT_EQ(xft.width, 2 * one.width);
    EXPECT_EQ(xft.height, 2 * one.height);
}

TEST_F(ScaleSmokeTest, AtScaleTwoWindowsAreTwiceAsLargeTextWholeAndClicksLand) {
    PrepareHome();
    Seen one;
    Seen two;
    ASSERT_NO_FATAL_FAILURE(Look(1, one));
    ASSERT_NO_FATAL_FAILURE(Look(2, two));
    EXPECT_EQ(two.main.width, 2 * one.main.width);
    EXPECT_EQ(two.main.height, 2 * one.main.height);
    EXPECT_EQ(two.dialog.width, 2 * one.dialog.width);
    EXPECT_EQ(two.dialog.height, 2 * one.dialog.height);
    // Each day's line of text at twice the height, and the widest as wide again: nothing cut.
    ASSERT_EQ(one.lines.size(), kDayLines);
    ASSERT_EQ(two.lines.size(), kDayLines);
    for (std::size_t i = 0; i < kDayLines; ++i) {
        EXPECT_NEAR(two.lines[i].height, 2 * one.lines[i].height, 2) << "line " << i;
        EXPECT_NEAR(two.lines[i].y - two.dialog.y, 2 * (one.lines[i].y - one.dialog.y), 2);
    }
    EXPECT_NEAR(two.ink.width, 2 * one.ink.width, 3);
    EXPECT_NEAR(two.ink.x - two.dialog.x, 2 * (one.ink.x - one.dialog.x), 2);
}

}  // namespace
}  // namespace smoke
