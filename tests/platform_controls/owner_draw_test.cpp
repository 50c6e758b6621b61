// Owner-drawn buttons: the WM_DRAWITEM requests they make and what `show` says they drew.
#include "fixture.h"

namespace {

// Watches an owner-drawn button from the dialog's side, where each WM_DRAWITEM is logged with its
// action and state. The tests check which requests a paint, a click or a state change causes, and
// in what order they stand to the WM_COMMAND. Describe is then compared to see that the button
// reports what the dialog drew for it. The icon's name must be set before the dialog opens,
// because opening already draws the button.
class OwnerDrawTest : public ControlsTest {
  protected:
    // Keeps the log's order, so back() is the latest request.
    static std::vector<Received> Draws() {
        std::vector<Received> out;
        for (const Received& r : Log()) {
            if (r.message == WM_DRAWITEM) out.push_back(r);
        }
        return out;
    }
    // Registers a 32 by 32 icon of one solid colour as a resource, so that the dialog can find it
    // by name when it draws.
    static void AddIcon(const char* name) {
        platform::resource::ImageTemplate icon;
        icon.name = name;
        icon.isIcon = true;
        icon.width = icon.height = 32;
        icon.pixels.assign(std::size_t{32} * 32, 0xFF00FF00u);
        platform::resource::Script s;
        s.images.push_back(icon);
        platform::resource::AddScript(std::move(s));
    }
};

TEST_F(OwnerDrawTest, PaintDrawsEntireAndAClickDrawsSelectedAroundTheCommand) {
    HWND d = Open({Control(12, "BUTTON", "", BS_OWNERDRAW, 4, 4, 40, 30)});
    auto draws = Draws();
    // Opening the dialog paints the button exactly once.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].id, 12);
    EXPECT_EQ(draws[0].action, ODA_DRAWENTIRE);
    EXPECT_EQ(draws[0].state & ODS_SELECTED, 0u);
    EXPECT_EQ(Describe(GetDlgItem(d, 12)), "ownerdraw drew \"[21]\" color FF0000");

    // Drops the request from the first paint, so that what follows comes from the click alone.
    Log().clear();
    EXPECT_TRUE(SendMessage(GetDlgItem(d, 12), WM_PLATFORM_CLICK, 0, 0));
    std::vector<std::pair<UINT, UINT>> seen;  // (message, action or id)
    for (const Received& r : Log()) {
        // Packs the selected bit above the action: ODA_SELECT is 2 and ODS_SELECTED is 1, so a
        // pressed draw gives 2 | 1 << 8, which is 258. Other state bits are left out of the
        // comparison.
        seen.emplace_back(
            r.message, r.message == WM_DRAWITEM ? r.action | (r.state & ODS_SELECTED) << 8 : r.id);
    }
    // The button is drawn pressed before the dialog hears of the click and released after it, so a
    // handler runs while the button still looks pressed.
    const std::vector<std::pair<UINT, UINT>> expected = {
        {WM_DRAWITEM, ODA_FOCUS},
        {WM_DRAWITEM, ODA_SELECT | ODS_SELECTED << 8},
        {WM_COMMAND, 12},
        {WM_DRAWITEM, ODA_SELECT},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Describe(GetDlgItem(d, 12)), "ownerdraw drew \"[21]\" color FF0000");
}

TEST_F(OwnerDrawTest, DescribeTellsIconsAndThePressedLook) {
    AddIcon("BIRTHDAY");
    OwnerDrawIcon() = "BIRTHDAY";
    HWND d = Open({Control(12, "CclBtn", "", BS_OWNERDRAW, 4, 4, 40, 40)});
    HWND button = GetDlgItem(d, 12);
    EXPECT_EQ(Describe(button), "ownerdraw drew \"[21]\" color FF0000 icon BIRTHDAY");
    // Changes the look without a click, as a program may do.
    SendMessage(button, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(Describe(button), "ownerdraw drew \"[21]\" color FF0000 icon BIRTHDAY pressed");
    EXPECT_NE(Draws().back().state & ODS_SELECTED, 0u);
    SendMessage(button, BM_SETSTATE, FALSE, 0);
    // A repaint asks for the whole item again.
    InvalidateRect(button, nullptr, TRUE);
    // InvalidateRect merely marks the area; PaintNow carries out the painting, so the request is
    // in the log before the next check.
    platform::core::PaintNow(d);
    EXPECT_EQ(Draws().back().action, ODA_DRAWENTIRE);
    EXPECT_EQ(Describe(button), "ownerdraw drew \"[21]\" color FF0000 icon BIRTHDAY");
}

TEST_F(OwnerDrawTest, ADisabledButtonIsDrawnDisabledAndTakesNoClick) {
    HWND d = Open({Control(12, "BUTTON", "", BS_OWNERDRAW | WS_DISABLED, 4, 4, 40, 30)});
    ASSERT_FALSE(Draws().empty());
    // The style is set at creation, so the first draw already has to carry the disabled state.
    EXPECT_NE(Draws().back().state & ODS_DISABLED, 0u);
    EXPECT_FALSE(SendMessage(GetDlgItem(d, 12), WM_PLATFORM_CLICK, 0, 0));
    EXPECT_TRUE(Commands().empty());
}

}  // namespace
