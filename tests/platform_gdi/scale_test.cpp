// Surfaces at a scale: the same drawing in the same pixels of the surface, each pixel covering
// scale x scale device pixels, with text drawn at the finer resolution rather than enlarged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/win.h"

namespace {

using platform::gdi::Surface;

constexpr int kWidth = 90;
constexpr int kHeight = 40;
constexpr int kScale = 2;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Lines, a box, a pixel and a word, drawn through a DC on `surface`.
void DrawScene(Surface& surface) {
    HDC dc = platform::gdi::CreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, kWidth, kHeight});
    MoveTo(dc, 2, 2);
    LineTo(dc, 30, 2);
    MoveTo(dc, 2, 4);
    LineTo(dc, 20, 12);  // a diagonal: pixel by pixel
    const RECT box{40, 3, 50, 9};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(dc, &box, red);
    SetPixel(dc, 60, 5, kRed);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TextOut(dc, 4, 16, "Wednesday", 9);
    platform::gdi::DestroySurfaceDC(dc);
    DeleteObject(red);
    surface.Flush();
}

// The device pixels of `surface`, through a surface at scale 1 wrapping a copy of them.
struct Device {
    explicit Device(const Surface& surface)
        : width(surface.Width() * surface.Scale()),
          height(surface.Height() * surface.Scale()),
          words(static_cast<std::size_t>(width) * height) {
        Surface wrapped(reinterpret_cast<std::uint8_t*>(words.data()), width, height, width * 4,
                        surface.Scale());
        wrapped.Blit(surface, 0, 0);
        wrapped.Flush();
    }
    COLORREF At(int x, int y) const {
        const std::uint32_t v = words[static_cast<std::size_t>(y) * width + x];
        return RGB(static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v));
    }
    int width;
    int height;
    std::vector<std::uint32_t> words;
};

TEST(ScaledSurface, DrawsTheSamePixelsEachAsABlockAndTextAtTheFinerResolution) {
    Surface one(kWidth, kHeight, kWhite);
    Surface two(kWidth, kHeight, kWhite, kScale);
    EXPECT_EQ(two.Width(), kWidth);
    EXPECT_EQ(two.Height(), kHeight);
    DrawScene(one);
    DrawScene(two);
    const Device device(two);
    ASSERT_EQ(device.width, kWidth * kScale);
    // Lines, the box and the pixel: every pixel of the scene a whole block of its colour.
    for (int y = 0; y < 14; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int dy = 0; dy < kScale; ++dy) {
                for (int dx = 0; dx < kScale; ++dx) {
                    ASSERT_EQ(device.At(x * kScale + dx, y * kScale + dy), one.Pixel(x, y))
                        << x << "," << y;
                }
            }
        }
    }
    EXPECT_EQ(two.Pixel(60, 5), kRed);
    // The word: its ink where it was, twice the size, and not the small one's pixels enlarged.
    RECT inkOne{kWidth, kHeight, 0, 0};
    RECT inkTwo{device.width, device.height, 0, 0};
    const auto grow = [](RECT& r, int x, int y) {
        r = RECT{std::min<LONG>(r.left, x), std::min<LONG>(r.top, y),
                 std::max<LONG>(r.right, x + 1), std::max<LONG>(r.bottom, y + 1)};
    };
    int unevenBlocks = 0;
    for (int y = 14; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (one.Pixel(x, y) != kWhite) grow(inkOne, x, y);
            const COLORREF corner = device.At(x * kScale, y * kScale);
            bool even = true;
            for (int dy = 0; dy < kScale; ++dy) {
                for (int dx = 0; dx < kScale; ++dx) {
                    const COLORREF c = device.At(x * kScale + dx, y * kScale + dy);
                    if (c != kWhite) grow(inkTwo, x * kScale + dx, y * kScale + dy);
                    even = even && c == corner;
                }
            }
            unevenBlocks += even ? 0 : 1;
        }
    }
    ASSERT_LT(inkOne.left, inkOne.right);
    EXPECT_NEAR(inkTwo.left, kScale * inkOne.left, kScale);
    EXPECT_NEAR(inkTwo.top, kScale * inkOne.top, kScale * 2);
    EXPECT_NEAR(inkTwo.right, kScale * inkOne.right, kScale * 2);
    EXPECT_NEAR(inkTwo.bottom, kScale * inkOne.bottom, kScale * 2);
    EXPECT_GT(unevenBlocks, 20) << "the text was enlarged, not drawn at the finer resolution";
    platform::gdi::ResetGdiState();
}

TEST(ScaledSurface, ResizingKeepsTheScale) {
    Surface two(10, 10, kWhite, kScale);
    two.Resize(30, 20, kRed);
    EXPECT_EQ(two.Width(), 30);
    EXPECT_EQ(two.Height(), 20);
    EXPECT_EQ(two.Scale(), kScale);
    EXPECT_EQ(two.Pixel(29, 19), kRed);
    EXPECT_EQ(two.Pixel(30, 19), 0u);
}

}  // namespace
