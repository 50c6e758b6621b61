// Icons and bitmaps from the resource registry, DrawIcon transparency, BitBlt from memory DCs,
// and a PNG of a whole test drawing.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "gdi_fixture.h"
#include "platform/resource/resource.h"

using namespace gdi_test;

namespace {

// Takes images from resource registry to pixels: the fixture registers one icon and one bitmap in
// a script, and the tests load them by name or number, draw them through DCs and read single
// pixels back. The base fixture has to come up first, since it makes the surface and the DC that
// the tests draw on. The pixel constants here are laid out as alpha, red, green, blue, while a
// COLORREF keeps red in its low byte, so the expectations are written with RGB() and not with
// these constants. The last test draws on a larger surface of its own and saves it.
constexpr std::uint32_t kRed = 0xFFFF0000u;
constexpr std::uint32_t kBlue = 0xFF0000FFu;
constexpr std::uint32_t kGreen = 0xFF00FF00u;
constexpr std::uint32_t kClear = 0x00000000u;
constexpr int kBitmapWidth = 63;
constexpr int kBitmapHeight = 39;

class ImageTest : public GdiTest {
  protected:
    void SetUp() override {
        GdiTest::SetUp();
        platform::resource::Script script;
        platform::resource::ImageTemplate icon;
        icon.name = "TESTICON";
        icon.isIcon = true;
        icon.width = icon.height = 32;
        for (int y = 0; y < 32; ++y) {
            // Pixels go in row by row, so (x, y) sits at y * 32 + x. Columns 0 to 15 are clear and
            // 16 to 31 are red.
            for (int x = 0; x < 32; ++x) icon.pixels.push_back(x < 16 ? kClear : kRed);
        }
        platform::resource::ImageTemplate bitmap;
        // A numbered resource is registered under its number in decimal text, which is how
        // MAKEINTRESOURCE(1042) finds it below.
        bitmap.name = "1042";
        bitmap.width = kBitmapWidth;
        bitmap.height = kBitmapHeight;
        bitmap.pixels.assign(static_cast<std::size_t>(kBitmapWidth) * kBitmapHeight, kBlue);
        // Row 2 starts at 2 * 63 = 126, so this is index 129. With unequal x and y, a flipped or
        // transposed copy would put the green pixel elsewhere.
        bitmap.pixels[2 * kBitmapWidth + 3] = kGreen;  // (3, 2)
        script.images = {icon, bitmap};
        platform::resource::AddScript(std::move(script));
    }
    void TearDown() override {
        // The registry lives outside the fixture, so the script has to be taken out here or it
        // would still be there for the next test.
        platform::resource::ClearScripts();
        GdiTest::TearDown();
    }
};

TEST_F(ImageTest, IconsLoadByNameOnceAndDrawWithTheirTransparency) {
    HICON icon = LoadIcon(nullptr, "TESTICON");
    ASSERT_NE(icon, nullptr);
    // The lookup ignores case, and a second load gives the same handle, not a new icon.
    EXPECT_EQ(LoadIcon(nullptr, "testicon"), icon);
    EXPECT_EQ(platform::gdi::IconName(icon), "TESTICON");
    EXPECT_EQ(LoadIcon(nullptr, "MISSING"), nullptr);
    EXPECT_EQ(platform::gdi::IconName(nullptr), "");

    RECT all{0, 0, kWidth, kHeight};
    // The grey ground tells a transparent pixel from one painted white.
    FillRect(dc, &all, GetStockObject(LTGRAY_BRUSH));
    platform::gdi::StartRecording(dc);
    ASSERT_TRUE(DrawIcon(dc, 10, 10, icon));
    const auto items = platform::gdi::StopRecording(dc);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, platform::gdi::DrawnItem::Kind::Icon);
    EXPECT_EQ(items[0].text, "TESTICON");
    // Drawn at (10, 10), the icon covers 10 to 41 both ways. Its clear half is x 10 to 25, its red
    // half x 26 to 41, and x 42 is the first column outside.
    EXPECT_EQ(At(10, 10), kGrey);
    EXPECT_EQ(At(25, 41), kGrey);
    EXPECT_EQ(At(26, 10), RGB(255, 0, 0));
    EXPECT_EQ(At(41, 41), RGB(255, 0, 0));
    EXPECT_EQ(At(42, 20), kGrey);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_EQ(platform::gdi::IconName(icon), "TESTICON");  // shared: still there

    // The script holds no such icon, so this one has to come from the platform layer itself.
    HICON application = LoadIcon(nullptr, IDI_APPLICATION);
    ASSERT_NE(application, nullptr);
    EXPECT_NE(application, icon);
    EXPECT_TRUE(DrawIcon(dc, 60, 10, application));
    EXPECT_EQ(At(62, 20), kBlack);  // its frame
}

TEST_F(ImageTest, BitmapsBlitFromAMemoryDc) {
    EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(1043)), nullptr);
    HBITMAP bitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(1042));
    ASSERT_NE(bitmap, nullptr);
    BITMAP bm;
    // GetObject returns the number of bytes it filled in, here the whole BITMAP.
    ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, kBitmapWidth);
    EXPECT_EQ(bm.bmHeight, kBitmapHeight);

    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(SelectObject(dc, bitmap), nullptr);  // not into a window DC
    // The source's (3, 2) lands on (5 + 3, 5 + 2) = (8, 7). The copy ends at (67, 43), so x 68 and
    // y 44 must still be white.
    ASSERT_TRUE(BitBlt(dc, 5, 5, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCCOPY));
    EXPECT_EQ(At(5, 5), RGB(0, 0, 255));
    EXPECT_EQ(At(8, 7), RGB(0, 255, 0));
    EXPECT_EQ(At(5 + kBitmapWidth - 1, 5 + kBitmapHeight - 1), RGB(0, 0, 255));
    EXPECT_EQ(At(5 + kBitmapWidth, 5), kWhite);
    EXPECT_EQ(At(5, 5 + kBitmapHeight), kWhite);

    // Part of it, from an offset in the source.
    surface.Fill(kWhite);
    // Source (2, 1) goes to (0, 0), which moves the green pixel from (3, 2) to (1, 1).
    BitBlt(dc, 0, 0, 4, 4, memory, 2, 1, SRCCOPY);
    EXPECT_EQ(At(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(At(4, 0), kWhite);

    // Drawing into the memory DC changes the bitmap.
    SetPixel(memory, 0, 0, kBlack);
    BitBlt(dc, 50, 50, 1, 1, memory, 0, 0, SRCCOPY);
    EXPECT_EQ(At(50, 50), kBlack);

    // The first bitmap goes back in before anything is deleted, so the test's bitmap is no longer
    // selected when DeleteObject gets it. The second DeleteDC fails because the handle is already
    // gone.
    EXPECT_EQ(SelectObject(memory, old), bitmap);
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_FALSE(DeleteDC(memory));
    EXPECT_TRUE(DeleteObject(bitmap));
}

// A panel with its bevels, text in both stock fonts and an icon, for a person to look at.
TEST_F(ImageTest, WritesATestDrawingAsPng) {
    platform::gdi::Surface picture(240, 120);
    HDC hdc = platform::gdi::CreateSurfaceDC(picture, POINT{0, 0}, RECT{0, 0, 240, 120});
    RECT all{0, 0, 240, 120};
    FillRect(hdc, &all, GetStockObject(LTGRAY_BRUSH));
    HPEN white = CreatePen(PS_SOLID, 1, kWhite);
    HPEN dark = CreatePen(PS_SOLID, 1, kDarkGrey);
    HBRUSH grey = CreateSolidBrush(kGrey);
    HGDIOBJ oldBrush = SelectObject(hdc, grey);
    for (RECT r : {RECT{4, 4, 116, 116}, RECT{120, 4, 236, 116}}) {
        SelectObject(hdc, GetStockObject(BLACK_PEN));
        Rectangle(hdc, r.left, r.top, r.right, r.bottom);
        for (int i = 1; i <= 2; ++i) {
            // Each ring lies i pixels inside the black frame. For the first panel i = 1 gives {5,
            // 5, 115, 115} and i = 2 gives {6, 6, 114, 114}.
            const RECT b{r.left + i, r.top + i, r.right - i, r.bottom - i};
            SelectObject(hdc, white);
            MoveTo(hdc, b.left, b.top);
            LineTo(hdc, b.right, b.top);
            MoveTo(hdc, b.left, b.top);
            LineTo(hdc, b.left, b.bottom);
            SelectObject(hdc, dark);
            // The right and bottom edges are outside a RECT, so the last column and row inside it
            // are at right - 1 and bottom - 1.
            MoveTo(hdc, b.right - 1, b.top + 1);
            LineTo(hdc, b.right - 1, b.bottom - 1);
            MoveTo(hdc, b.left + 1, b.bottom - 1);
            LineTo(hdc, b.right - 1, b.bottom - 1);
        }
    }
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    SelectObject(hdc, oldBrush);
    SetBkColor(hdc, kGrey);
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    RECT line{10, 10, 110, 30};
    DrawText(hdc, "&System font", -1, &line, DT_SINGLELINE | DT_CENTER);
    SelectObject(hdc, GetStockObject(ANSI_FIXED_FONT));
    TextOut(hdc, 10, 34, " S  M  T  W", 11);
    TextOut(hdc, 10, 50, " 1  2  3  4", 11);
    LOGFONT lf;
    lf.lfHeight = 24;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Helv");
    HFONT day = CreateFontIndirect(&lf);
    SelectObject(hdc, day);
    RECT big{120, 10, 236, 40};
    DrawText(hdc, " 28 ", -1, &big, DT_SINGLELINE | DT_CENTER);
    // A stock font takes the place of the created one first, so that the DC does not hold a
    // deleted font.
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DeleteObject(day);
    DrawIcon(hdc, 162, 60, LoadIcon(nullptr, "TESTICON"));
    DrawIcon(hdc, 60, 70, LoadIcon(nullptr, IDI_APPLICATION));
    MoveTo(hdc, 130, 110);
    LineTo(hdc, 226, 50);
    platform::gdi::DestroySurfaceDC(hdc);

    // The file stays in the temporary directory after the test, and its fixed name means the next
    // run writes over it.
    const std::string path =
        (std::filesystem::temp_directory_path() / "vog_gdi_test_drawing.png").string();
    ASSERT_TRUE(picture.WritePng(path));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    EXPECT_FALSE(picture.WritePng("/nonexistent-dir/x.png"));
}

}  // namespace
