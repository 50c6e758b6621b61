/*
 * Recovers the transparency of the main window class's icon by drawing it twice and comparing the
 * drawings, then gives the result to SDL as a 32 by 32 ARGB image. Without a window or an icon
 * nothing is drawn and the window keeps what it has.
 */
#include "platform/backend/sdl/window_icon.h"

#include <memory>

#include "platform/core/windows.h"
#include "platform/gdi/surface.h"
#include "platform/win.h"

namespace platform::sdl {

namespace {

constexpr int kIconPixels = 32;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;

std::unique_ptr<gdi::Surface> Drawn(HICON icon, COLORREF background) {
    auto surface = std::make_unique<gdi::Surface>(kIconPixels, kIconPixels, background);
    HDC dc = gdi::CreateSurfaceDC(*surface, POINT{0, 0}, RECT{0, 0, kIconPixels, kIconPixels});
    DrawIcon(dc, 0, 0, icon);
    DeleteDC(dc);
    surface->Flush();
    return surface;
}

}  // namespace

void SetProgramIcon(SDL_Window* window) {
    HWND main = core::MainWindow();
    HICON icon = main ? core::ClassIconOf(main) : nullptr;
    if (!window || !icon) return;
    // Drawn on black and on white: a pixel the same on both is the icon's, one that differs is
    // its transparent background.
    const auto onBlack = Drawn(icon, kBlack);
    const auto onWhite = Drawn(icon, kWhite);
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormat(0, kIconPixels, kIconPixels, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!pixels) return;
    // Rows are stepped by pitch, a length in bytes, because SDL may pad a row beyond its 32
    // pixels.
    auto* row = static_cast<Uint8*>(pixels->pixels);
    for (int y = 0; y < kIconPixels; ++y, row += pixels->pitch) {
        auto* out = reinterpret_cast<Uint32*>(row);
        for (int x = 0; x < kIconPixels; ++x) {
            // COLORREF holds red in its low byte while ARGB8888 holds blue there, so the channels
            // are repacked: pure red 0x0000FF becomes 0xFFFF0000.
            const COLORREF a = onBlack->Pixel(x, y);
            const bool opaque = a == onWhite->Pixel(x, y);
            out[x] = opaque
                         ? (0xFF000000u | (GetRValue(a) << 16) | (GetGValue(a) << 8) | GetBValue(a))
                         : 0u;
        }
    }
    SDL_SetWindowIcon(window, pixels);
    // SDL keeps its own copy of the icon, so the surface is ours to free.
    SDL_FreeSurface(pixels);
}

}  // namespace platform::sdl
