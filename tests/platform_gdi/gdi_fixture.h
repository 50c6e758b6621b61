// A white in-memory surface with a DC over all of it, and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/surface.h"
#include "platform/win.h"

namespace gdi_test {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kDarkGrey = RGB(128, 128, 128);
constexpr COLORREF kGrey = RGB(192, 192, 192);

class GdiTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 80;

    void SetUp() override {
        surface.Fill(kWhite);
        dc = platform::gdi::CreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, kWidth, kHeight});
    }
    void TearDown() override { platform::gdi::ResetGdiState(); }

    COLORREF At(int x, int y) {
        surface.Flush();
        return surface.Pixel(x, y);
    }
    // The pixels of one row (or column) from `from` to `to` inclusive, as '#' for `ink` else '.'.
    std::string Row(int y, int from, int to, COLORREF ink = kBlack) {
        std::string out;
        for (int x = from; x <= to; ++x) out += At(x, y) == ink ? '#' : '.';
        return out;
    }
    std::string Column(int x, int from, int to, COLORREF ink = kBlack) {
        std::string out;
        for (int y = from; y <= to; ++y) out += At(x, y) == ink ? '#' : '.';
        return out;
    }
    // The bounding box of the pixels that are not white; empty when there are none.
    RECT InkBox(const RECT& area) {
        RECT box{area.right, area.bottom, area.left, area.top};
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                if (At(x, y) == kWhite) continue;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
        return box;
    }

    platform::gdi::Surface surface{kWidth, kHeight};
    HDC dc = nullptr;
};

}  // namespace gdi_test
