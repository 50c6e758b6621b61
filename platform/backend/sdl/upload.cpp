#include "platform/backend/sdl/upload.h"

#include "platform/backend/sdl/sdl_handles.h"

namespace platform::sdl {

namespace {

Uint32 Mapped(const SDL_PixelFormat* format, COLORREF color) {
    return SDL_MapRGB(format, GetRValue(color), GetGValue(color), GetBValue(color));
}

// Beyond the right and the bottom edge of what was put in (device pixels).
void FillOutside(SDL_Surface* target, int width, int height, COLORREF background) {
    const Uint32 color = Mapped(target->format, background);
    if (target->w > width) {
        const SDL_Rect right{width, 0, target->w - width, target->h};
        SDL_FillRect(target, &right, color);
    }
    if (target->h > height) {
        // The strip on the right already has full height, so this one stops at `width`. For
        // 200x150 pixels in a 300x200 window, the right strip is 100x200 and this one 200x50.
        const SDL_Rect below{0, height, width, target->h - height};
        SDL_FillRect(target, &below, color);
    }
}

}  // namespace

bool Upload(SDL_Window* window, gdi::Surface& pixels, COLORREF background, POINT at,
            const Surround& surround) {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return false;
    pixels.Flush();
    // The window's pixels are the screen's: at a scale, several of them to each of ours.
    const int scale = pixels.Scale();
    // What is drawn (device pixels): with a surround, the whole window.
    const int width = surround ? target->w : (at.x + pixels.Width()) * scale;
    const int height = surround ? target->h : (at.y + pixels.Height()) * scale;
    const auto compose = [&](gdi::Surface& whole) {
        if (surround) surround(whole);
        whole.Blit(pixels, at.x, at.y);
        whole.Flush();
    };
    if (target->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(target)) {
        gdi::Surface wrapped(static_cast<std::uint8_t*>(target->pixels), target->w, target->h,
                             target->pitch, scale);
        compose(wrapped);
    } else {
        // Another layout: draw into a surface of ours first and let SDL convert.
        SurfacePtr staging(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
        if (!staging) return false;
        {
            gdi::Surface wrapped(static_cast<std::uint8_t*>(staging->pixels), staging->w,
                                 staging->h, staging->pitch, scale);
            compose(wrapped);
        }
        if (SDL_BlitSurface(staging.get(), nullptr, target, nullptr) != 0) return false;
    }
    // With a surround the window is drawn whole; without, it may reach beyond our pixels.
    if (!surround) FillOutside(target, width, height, background);
    return SDL_UpdateWindowSurface(window) == 0;
}

}  // namespace platform::sdl
