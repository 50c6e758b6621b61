/*
 * Finds which window of a top-level's tree an input event belongs to and turns the position into
 * that window's client coordinates. TargetAt descends one child at a time and uses ClientPointOf
 * at each step, while the other queries read enabled state, focus and ownership. Nothing is cached
 * here, so each call sees the windows as they are at that moment.
 */
#include "platform/backend/sdl/pointer.h"

#include "platform/core/state.h"
#include "platform/core/windows.h"

namespace platform::sdl {

namespace {

POINT ClientOrigin(HWND hwnd) {
    POINT p{0, 0};
    ClientToScreen(hwnd, &p);
    return p;
}

}  // namespace

POINT ClientPointOf(HWND hwnd, HWND top, POINT topClient) {
    const POINT topOrigin = ClientOrigin(top);
    const POINT origin = ClientOrigin(hwnd);
    // With top's client origin at (100, 80) and hwnd's at (130, 100), the point (40, 50) becomes
    // (10, 30).
    return POINT{topClient.x + topOrigin.x - origin.x, topClient.y + topOrigin.y - origin.y};
}

PointerTarget TargetAt(HWND top, POINT topClient) {
    HWND hit = top;
    for (;;) {
        const POINT local = ClientPointOf(hit, top, topClient);
        HWND next = ChildWindowFromPoint(hit, local);
        // ChildWindowFromPoint gives the window itself when no child is there and null when the
        // point lies outside; both end the descent.
        if (!next || next == hit) return PointerTarget{hit, local};
        hit = next;
    }
}

bool TakesInput(HWND hwnd) {
    for (HWND w = hwnd; w; w = GetParent(w)) {
        if (!IsWindowEnabled(w)) return false;
        if (!(GetWindowLong(w, GWL_STYLE) & WS_CHILD))
            break;  // the parent of a top-level is its owner
    }
    return hwnd != nullptr;
}

bool WantsDoubleClicks(HWND hwnd) {
    const core::Window* w = core::Find(hwnd);
    return w && (w->classStyle & CS_DBLCLKS);
}

HWND FocusOf(HWND top) {
    const core::Window* w = core::Find(top);
    if (!w) return nullptr;
    // The remembered focus may have been destroyed or belong to another top-level by now, so it is
    // checked before use.
    if (w->focus && IsWindow(w->focus) && core::TopLevelOf(w->focus) == top) return w->focus;
    return top;
}

HWND EnabledOwnedBy(HWND top) {
    const auto tops = core::TopLevelWindows();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        if (*it != top && GetParent(*it) == top && IsWindowVisible(*it)) {
            if (IsWindowEnabled(*it)) return *it;
            // A disabled owned window may have a dialog of its own, so the search goes on below
            // it.
            if (HWND deeper = EnabledOwnedBy(*it)) return deeper;
        }
    }
    return nullptr;
}

LPARAM PointParam(POINT p) {
    // Narrowing to 16 bits keeps the sign: -5 is packed as 0xFFFB, which reads back as -5 through
    // a short.
    return MAKELPARAM(static_cast<WORD>(static_cast<std::int16_t>(p.x)),
                      static_cast<WORD>(static_cast<std::int16_t>(p.y)));
}

}  // namespace platform::sdl
