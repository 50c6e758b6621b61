// Which of our windows the mouse and the keyboard reach, and where.
#pragma once

#include "platform/win.h"

namespace platform::sdl {

struct PointerTarget {
    HWND hwnd = nullptr;
    POINT client;  // in hwnd's client coordinates
};

// The deepest visible child of `top` under a point of top's client area.
PointerTarget TargetAt(HWND top, POINT topClient);
// A point of top's client area in the client coordinates of `hwnd` (top or one of its children).
POINT ClientPointOf(HWND hwnd, HWND top, POINT topClient);
// Whether `hwnd` takes input: it and every window above it are enabled.
bool TakesInput(HWND hwnd);
// Whether its class asked for double clicks.
bool WantsDoubleClicks(HWND hwnd);
// The window of `top` that has the keyboard: its focus, else itself.
HWND FocusOf(HWND top);
// A visible, enabled top-level window owned by `top` (the modal dialog over it), if any.
HWND EnabledOwnedBy(HWND top);

LPARAM PointParam(POINT p);

}  // namespace platform::sdl
