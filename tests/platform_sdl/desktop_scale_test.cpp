// The desktop's scale from its sources: the first that says something usable decides.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/sdl/desktop_scale.h"

namespace {

using platform::sdl::ScaleFrom;
using platform::sdl::ScaleSources;

// The four sources stand in order of rank. A dpi is divided by 96 and rounded to the nearest
// whole: 144 gives 1.5 and so 2, 120 gives 1.25 and so 1. In the first full row the sources
// disagree, which proves that the top one wins.
TEST(DesktopScale, FirstUsableSourceRoundedAndKeptWithinOneToThree) {
    struct Case {
        const char* name = "";
        ScaleSources sources;
        int scale = 1;
    };
    const Case cases[] = {
        {"nothing", {}, 1},
        {"VOG_SCALE", {"2", "3", 96.0, 96.0}, 2},
        {"VOG_SCALE rounded", {"1.6", {}, {}, {}}, 2},
        {"VOG_SCALE rounded down", {"1.4", {}, {}, {}}, 1},
        {"VOG_SCALE too large", {"8", {}, {}, {}}, 3},
        {"VOG_SCALE too small", {"0.3", {}, {}, {}}, 1},
        {"GDK_SCALE", {{}, "2", 288.0, {}}, 2},
        {"Xft.dpi 192", {{}, {}, 192.0, 96.0}, 2},
        {"Xft.dpi 144 rounds up", {{}, {}, 144.0, {}}, 2},
        {"Xft.dpi 120", {{}, {}, 120.0, {}}, 1},
        {"Xft.dpi 288", {{}, {}, 288.0, {}}, 3},
        {"display dpi", {{}, {}, {}, 190.0}, 2},
        {"bad GDK_SCALE passes on", {{}, "two", 192.0, {}}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(ScaleFrom(c.sources), c.scale) << c.name;
}

// The 192 dpi behind each bad value yields 2, not the fallback of 1, so the result shows the next
// source was asked. For "2x" only the message proves the refusal.
TEST(DesktopScale, AVogScaleThatIsNoNumberIsReportedAndPassedOver) {
    for (const char* bad : {"big", "-2", "0", "2x"}) {
        std::string problem;
        EXPECT_EQ(ScaleFrom({bad, {}, 192.0, {}}, &problem), 2) << bad;
        EXPECT_EQ(problem, std::string("VOG_SCALE=") + bad + " is not a positive number");
    }
}

}  // namespace
