// A blue in-memory surface with a DC over all of it and the panel painter's objects made.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/surface.h"
#include "platform/platform.h"
#include "platform/win.h"
#include "support/3dbutt/panel.h"

constexpr COLORREF kBackground = RGB(0, 0, 255);

class SurfaceTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 80;

    void SetUp() override {
        platform::StartForTests();
        surface.Fill(kBackground);
        dc = platform::gdi::CreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, kWidth, kHeight});
        CreatePanelObjects();
    }
    void TearDown() override {
        ResetPanelPainter();
        platform::gdi::DestroySurfaceDC(dc);
        platform::ResetForTests();
    }

    COLORREF At(int x, int y) {
        surface.Flush();
        return surface.Pixel(x, y);
    }
    // One letter a pixel: B black, W white, D dark grey, G grey, S the scroll-bar colour,
    // . the background, ? anything else.
    static char Code(COLORREF c) {
        if (c == kPanelBlack) return 'B';
        if (c == kPanelWhite) return 'W';
        if (c == kPanelDarkGrey) return 'D';
        if (c == kPanelGrey) return 'G';
        if (c == GetSysColor(COLOR_SCROLLBAR)) return 'S';
        if (c == kBackground) return '.';
        return '?';
    }
    std::string Row(int y, int from, int to) {
        std::string out;
        for (int x = from; x <= to; ++x) out += Code(At(x, y));
        return out;
    }
    std::string Column(int x, int from, int to) {
        std::string out;
        for (int y = from; y <= to; ++y) out += Code(At(x, y));
        return out;
    }

    platform::gdi::Surface surface{kWidth, kHeight};
    HDC dc = nullptr;
};
