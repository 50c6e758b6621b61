// A dialog with every kind of control, drawn headless: written to /tmp/controls.png to look at,
// and checked at the pixels that carry the look.
#include "fixture.h"

namespace {

// Builds one large dialog from made-up pictures and a full set of controls, puts it into a known
// state, paints it and samples single pixels. The pictures must be registered before the dialog
// opens, and the checks, selection and focus set before the painting. The image is written ahead
// of the pixel checks, so it is there to look at when one of them fails. These four colours are
// the ones that the frames, edges and grounds are compared with.
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kShadow = RGB(128, 128, 128);

class ScreenshotTest : public ControlsTest {
  protected:
    // Makes a bitmap with a black edge one pixel wide, which the test looks for later, and an icon
    // with blank gaps. Both are registered in one script.
    static void AddPictures() {
        platform::resource::Script s;
        platform::resource::ImageTemplate bitmap;
        bitmap.name = "1042";  // button 42's normal face
        bitmap.width = 63;
        bitmap.height = 39;
        // Pixels are appended row by row, so y has to be the outer loop.
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                const bool edge =
                    x == 0 || y == 0 || x == bitmap.width - 1 || y == bitmap.height - 1;
                // Inside the edge the squares are 8 pixels wide: at x = 8, y = 1 the sum is 1 + 0,
                // which is odd and gives the first of the two inner colours.
                bitmap.pixels.push_back(edge                  ? 0xFF000000u
                                        : (x / 8 + y / 8) % 2 ? 0xFF0000C0u
                                                              : 0xFFC0C0C0u);
            }
        }
        s.images.push_back(bitmap);
        platform::resource::ImageTemplate icon;
        icon.name = "BIRTHDAY";
        icon.isIcon = true;
        icon.width = icon.height = 32;
        // Here i / 32 is the row and i % 32 the column. Their sum makes diagonal stripes, four
        // pixels drawn and four left zero.
        for (int i = 0; i < 32 * 32; ++i)
            icon.pixels.push_back((i / 32 + i % 32) % 8 < 4 ? 0xFFFF8000u : 0u);
        s.images.push_back(icon);
        platform::resource::AddScript(std::move(s));
    }
};

TEST_F(ScreenshotTest, EveryKindOfControl) {
    AddPictures();
    OwnerDrawIcon() = "BIRTHDAY";
    HWND d = Open(
        {
            Control(-1, "CclShade", "", BSS_GROUP, 4, 4, 112, 70),
            Control(103, "CclStatic", "&Header text", SS_LEFT, 8, 8, 100, 10),
            Control(104, "STATIC", "Centred\r\ntwo lines", SS_CENTER, 8, 20, 100, 20),
            Control(110, "EDIT", "25", WS_BORDER | WS_TABSTOP, 8, 44, 50, 13),
            Control(111, "EDIT", "grey", WS_BORDER | WS_DISABLED, 62, 44, 50, 13),
            Control(-1, "CclShade", "", BSS_HDIP, 4, 78, 232, 4),
            Control(302, "LISTBOX", "", LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 124, 4,
                    112, 70),
            Control(401, "CclRadio", "A Choice", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 8, 86,
                    70, 12),
            Control(402, "CclRadio", "Another", BS_AUTORADIOBUTTON | WS_DISABLED, 8, 100, 70, 12),
            Control(403, "BUTTON", "Plain radio", BS_AUTORADIOBUTTON | WS_GROUP, 8, 114, 70, 12),
            Control(127, "CclCheck", "An Option", BS_AUTOCHECKBOX | WS_TABSTOP, 84, 86, 70, 12),
            Control(128, "BUTTON", "Plain check", BS_AUTOCHECKBOX, 84, 100, 70, 12),
            Control(129, "CclCheck", "Unchecked", BS_AUTOCHECKBOX, 84, 114, 70, 12),
            Control(12, "BUTTON", "", BS_OWNERDRAW, 160, 86, 32, 40),
            Control(-1, "CclShade", "", BSS_VDIP, 198, 86, 4, 40),
            Control(42, "CclBtn", "Last Month", WS_TABSTOP, 206, 86, 32, 40),
            Control(-1, "STATIC", "BIRTHDAY", SS_ICON, 244, 8, 20, 20),
            Control(1, "CclBtn", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 8, 134, 56, 20),
            Control(2, "CclBtn", "Cancel", WS_TABSTOP, 70, 134, 56, 20),
            Control(998, "CclBtn", "Help", WS_TABSTOP, 132, 134, 56, 20),
            Control(30, "BUTTON", "Plain", WS_TABSTOP, 194, 134, 44, 20),
            Control(31, "CclBtn", "Off", WS_DISABLED, 244, 134, 36, 20),
        },
        290, 162);
    for (int i = 0; i < 12; ++i) {
        const std::string line = "line " + std::to_string(i) + "  Notice";
        SendDlgItemMessage(d, 302, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    // The index counts from zero, so this selects the third line; the pixel check below skips two
    // line heights for it.
    SendDlgItemMessage(d, 302, LB_SETCURSEL, 2, 0);
    CheckDlgButton(d, 401, BST_CHECKED);
    CheckDlgButton(d, 403, BST_CHECKED);
    CheckDlgButton(d, 127, BST_CHECKED);
    CheckDlgButton(d, 128, BST_CHECKED);
    // With the focus in an edit field and not on a push button, the default frame stays on button
    // 1, which is sampled below.
    SetFocus(GetDlgItem(d, 110));
    platform::core::PaintNow(d);
    platform::gdi::Surface* surface = platform::core::WindowSurface(d);
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(surface->WritePng("/tmp/controls.png"));

    // Reads a pixel by its offset from a control's upper left corner, going from screen
    // coordinates to those of the dialog's client area, where the surface begins.
    auto at = [&](int id, int dx, int dy) {
        RECT r;
        GetWindowRect(GetDlgItem(d, id), &r);
        POINT origin{0, 0};
        ClientToScreen(d, &origin);
        return surface->Pixel(r.left - origin.x + dx, r.top - origin.y + dy);
    };
    auto size = [&](int id) {
        RECT r;
        GetClientRect(GetDlgItem(d, id), &r);
        return r;
    };
    // The default button: two black frames, then white and dark grey edges.
    const RECT ok = size(1);
    EXPECT_EQ(at(1, 0, 10), kBlack);
    EXPECT_EQ(at(1, 1, 10), kBlack);
    EXPECT_EQ(at(1, 2, 10), kWhite);
    // Counting from the right, two columns belong to the black frames, so the third is the dark
    // edge.
    EXPECT_EQ(at(1, ok.right - 3, 10), kShadow);
    EXPECT_EQ(at(2, 1, 10), kWhite);  // an ordinary button has one frame
    // The edit field: sunken edges around white.
    EXPECT_EQ(at(110, 0, 5), kShadow);
    EXPECT_EQ(at(110, 1, 5), kBlack);
    // Near the right end, well away from the "25" at the left, the ground shows without text or
    // selection.
    EXPECT_EQ(at(110, size(110).right - 5, 5), kWhite);
    // The list box's selected line is highlighted.
    EXPECT_EQ(at(302, size(302).right - 24, 4 + 2 * 16 + 8) == RGB(0, 0, 128) ||
                  at(302, size(302).right - 24, 4 + 2 * 15 + 8) == RGB(0, 0, 128),
              true);
    // The bitmapped button shows its bitmap's black edge.
    const RECT bitmap = size(42);
    // The bitmap is 63 pixels wide and centred, so half of the spare width leads to its left
    // column, which is black at every height.
    EXPECT_EQ(at(42, (bitmap.right - 63) / 2, bitmap.bottom / 2), kBlack);
    EXPECT_EQ(at(103, 0, 0), kFace);
}

}  // namespace
