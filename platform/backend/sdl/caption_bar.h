// The frame and caption bar of a top-level window: the room its rectangle keeps around the
// client area, and, when no window manager draws them, our own drawing of them in the classic
// look (the caption in the active or inactive colours, the system-menu box) and what a click on
// them reaches.
#pragma once

#include "platform/gdi/surface.h"
#include "platform/win.h"

namespace platform::sdl {

// In our pixels, the frame and caption on each side of the window's pixels (its surface, the
// menu bar and the client area).
struct Decor {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Any() const { return left || top || right || bottom; }
};

// Whether the window's style gives it a caption bar.
bool HasCaption(HWND hwnd);
// What the window's style keeps around its pixels: the frame, and the caption above.
Decor DecorOf(HWND hwnd);

enum class DecorPart { Pixels, Frame, Caption, SystemMenu };
// The part of a window drawn with `decor` under `point` (a pixel of the whole window).
DecorPart DecorAt(HWND hwnd, const Decor& decor, POINT point);

// Draws the frame and the caption bar into `whole`, the window's pixels with its decor around
// them; the window's own pixels are put inside afterwards.
void PaintDecor(gdi::Surface& whole, HWND hwnd, const Decor& decor, bool active);

}  // namespace platform::sdl
