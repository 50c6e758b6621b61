// Mouse and keyboard: SDL's events become the messages a window of ours expects, or move the menu.
#include "platform/backend/sdl/backend_impl.h"
#include "platform/backend/sdl/desktop_scale.h"
#include "platform/backend/sdl/key_map.h"
#include "platform/backend/sdl/pointer.h"
#include "platform/core/windows.h"

namespace platform::sdl {

namespace {

constexpr WPARAM kLeftButtonDown = 0x0001;  // MK_LBUTTON in a mouse message's wParam
constexpr LPARAM kRepeatOnce = 1;           // the repeat count in a key message's lParam
constexpr int kCharShift = 16;              // the typed character's place in lParam

LPARAM KeyParam(unsigned char ch, bool alt) {
    return (static_cast<LPARAM>(ch) << kCharShift) | (alt ? KF_ALTDOWN : 0) | kRepeatOnce;
}

// The text SDL made of the key press just taken, if that is the next event: it belongs to the
// key and travels with it, so that an accelerator taking the key takes the character too.
std::vector<TypedChar> TakeTextOfKey() {
    SDL_Event next;
    if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) return {};
    if (next.type != SDL_TEXTINPUT) return {};
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
    return TypedChars(next.text.text);
}

// A point of the SDL window in the window's pixels (its menu bar, then its client area): inside
// the frame and caption it draws itself, if it does.
POINT InPixels(const ScreenWindow& w, int x, int y) {
    return POINT{x - w.DrawnDecor().left, y - w.DrawnDecor().top};
}

}  // namespace

std::optional<POINT> SdlBackend::ScreenPoint(Uint32 sdlId, int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(sdlId);
    if (!window) return std::nullopt;
    POINT p{x, y};
    int wx = 0;
    int wy = 0;
    SDL_GetWindowPosition(window, &wx, &wy);
    p.x += wx / ScreenScale();
    p.y += wy / ScreenScale();
    return p;
}

void SdlBackend::OnButton(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT) return;
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (down) m_altAlone = false;
    if (!down && m_drag) {
        m_drag.reset();
        return;
    }
    const auto screen = ScreenPoint(event.windowID, event.x, event.y);
    if (m_menu.Active()) {
        if (!screen) return;
        if (down) {
            m_menu.MouseDown(*screen);
        } else {
            m_menu.MouseUp(*screen);
        }
        return;
    }
    if (!down && m_capture) {
        HWND target = m_capture;
        HWND top = m_captureTop;
        m_capture = m_captureTop = nullptr;
        if (!IsWindow(target) || !screen) return;
        const ScreenWindow* w = Find(top);
        if (!w) return;
        const POINT origin = w->ScreenOrigin();
        const POINT topClient{screen->x - origin.x, screen->y - origin.y};
        PostMessage(target, WM_LBUTTONUP, 0, PointParam(ClientPointOf(target, top, topClient)));
        return;
    }
    ScreenWindow* w = FindById(event.windowID);
    if (!w || !down) return;
    const HWND top = w->Handle();
    if (!TakesInput(top)) {
        RaiseOwned(top);
        return;
    }
    TakeKeyboard(*w);
    if (w->DrawnDecor().Any()) {
        const DecorPart part = DecorAt(top, w->DrawnDecor(), POINT{event.x, event.y});
        if (part != DecorPart::Pixels) {
            OnDecorPress(*w, part, event.clicks);
            return;
        }
    }
    const POINT at = InPixels(*w, event.x, event.y);
    const int bar = core::MenuBarHeight(top);
    if (at.y < bar) {
        const int index = core::MenuTracker::BarEntryAt(top, at);
        if (index < 0 || !screen) return;
        m_menu.Enter(top, index, false, false);
        m_menu.MouseDown(*screen);
        return;
    }
    const PointerTarget target = TargetAt(top, POINT{at.x, at.y - bar});
    if (!TakesInput(target.hwnd)) return;
    const bool doubled =
        event.clicks >= 2 && event.clicks % 2 == 0 && WantsDoubleClicks(target.hwnd);
    m_capture = target.hwnd;
    m_captureTop = top;
    PostMessage(target.hwnd, doubled ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, kLeftButtonDown,
                PointParam(target.client));
}

// A press on the frame or caption we draw: a double click on the system-menu box closes the
// window, a press on the caption bar starts moving it with the mouse.
void SdlBackend::OnDecorPress(ScreenWindow& w, DecorPart part, int clicks) {
    if (part == DecorPart::SystemMenu && clicks >= 2) {
        PostMessage(w.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    if (part != DecorPart::Caption || !w.Sdl()) return;
    const SDL_Point pointer = GlobalPointer().at;
    int windowX = 0;
    int windowY = 0;
    SDL_GetWindowPosition(w.Sdl(), &windowX, &windowY);
    m_drag = CaptionDrag{w.Handle(), pointer.x - windowX, pointer.y - windowY};
}

XDesktop::PointerState SdlBackend::GlobalPointer() const {
    if (const auto pointer = m_desktop.Pointer()) return *pointer;
    XDesktop::PointerState p;
    p.leftHeld = (SDL_GetGlobalMouseState(&p.at.x, &p.at.y) & SDL_BUTTON_LMASK) != 0;
    return p;
}

// The window moved by its caption follows the pointer. SDL tells of no move that keeps the
// pointer where it was in the moved window, so the pointer is asked for itself.
void SdlBackend::FollowDrag() {
    if (!m_drag) return;
    ScreenWindow* dragged = Find(m_drag->window);
    const XDesktop::PointerState pointer = GlobalPointer();
    if (!dragged || !pointer.leftHeld) {
        m_drag.reset();
        return;
    }
    dragged->MoveTo(pointer.at.x - m_drag->grabX, pointer.at.y - m_drag->grabY);
}

void SdlBackend::OnMotion(const SDL_MouseMotionEvent& event) {
    if (m_drag) {
        FollowDrag();
        return;
    }
    if (m_menu.Active()) {
        if (const auto screen = ScreenPoint(event.windowID, event.x, event.y))
            m_menu.MouseMove(*screen);
        return;
    }
    const WPARAM buttons = (event.state & SDL_BUTTON_LMASK) ? kLeftButtonDown : 0;
    if (m_capture) {
        const auto screen = ScreenPoint(event.windowID, event.x, event.y);
        const ScreenWindow* w = Find(m_captureTop);
        if (!screen || !w || !IsWindow(m_capture)) return;
        const POINT origin = w->ScreenOrigin();
        const POINT topClient{screen->x - origin.x, screen->y - origin.y};
        PostMessage(m_capture, WM_MOUSEMOVE, buttons,
                    PointParam(ClientPointOf(m_capture, m_captureTop, topClient)));
        return;
    }
    ScreenWindow* w = FindById(event.windowID);
    if (!w) return;
    const HWND top = w->Handle();
    const int bar = core::MenuBarHeight(top);
    const POINT at = InPixels(*w, event.x, event.y);
    if (at.y < bar || at.x < 0 || !TakesInput(top)) return;
    const PointerTarget target = TargetAt(top, POINT{at.x, at.y - bar});
    if (TakesInput(target.hwnd))
        PostMessage(target.hwnd, WM_MOUSEMOVE, buttons, PointParam(target.client));
}

void SdlBackend::OnWheel(const SDL_MouseWheelEvent& event) {
    if (m_menu.Active() || event.y == 0) return;
    ScreenWindow* w = FindById(event.windowID);
    if (!w) return;
    const HWND top = w->Handle();
    const int bar = core::MenuBarHeight(top);
    const POINT at = InPixels(*w, event.mouseX, event.mouseY);
    if (at.y < bar || at.x < 0 || !TakesInput(top)) return;
    const PointerTarget target = TargetAt(top, POINT{at.x, at.y - bar});
    if (!TakesInput(target.hwnd)) return;
    const int notches = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
    const auto delta = static_cast<WORD>(static_cast<short>(notches * WHEEL_DELTA));
    PostMessage(target.hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), PointParam(target.client));
}

HWND SdlBackend::KeyTarget(Uint32 sdlId) const {
    for (const auto& [hwnd, window] : m_windows) {
        if (window->SdlId() == sdlId && TakesInput(hwnd)) return FocusOf(hwnd);
    }
    return GetFocus();
}

void SdlBackend::OnKey(const SDL_KeyboardEvent& event) {
    const UINT vk = VirtualKeyOf(event.keysym.sym);
    if (!vk) return;
    const bool down = event.type == SDL_KEYDOWN;
    const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
    const bool shifted = (event.keysym.mod & KMOD_SHIFT) != 0;
    // Alt pressed and released alone enters the menu bar, or leaves the menu.
    bool altAlone = false;
    if (vk == VK_MENU) {
        if (down) {
            if (!event.repeat) m_altAlone = true;
        } else {
            altAlone = m_altAlone;
            m_altAlone = false;
        }
    } else if (down) {
        m_altAlone = false;
    }
    if (altAlone && m_menu.Active()) {
        // With a popup open the keyboard has moved to it, and SDL replays the keys held at that
        // moment: an Alt "tap" may be one of those, so only Escape or a click closes a popup.
        if (!m_menu.PopupOpen()) m_menu.Leave();
        return;
    }

    unsigned char ch = 0;
    std::vector<TypedChar> extra;
    if (down) {
        std::vector<TypedChar> text = TakeTextOfKey();
        if (!text.empty() && text.front().message == WM_CHAR) {
            ch = static_cast<unsigned char>(text.front().code);
            extra.assign(text.begin() + 1, text.end());
        } else if (!text.empty()) {
            extra = std::move(text);  // a character the key message cannot carry
        } else if (alt) {
            ch = AltCharOf(event.keysym.sym, shifted).value_or(0);
        } else {
            ch = ControlCharOf(vk);
        }
    }
    if (m_menu.Active()) {
        if (down && vk != VK_MENU) m_menu.Key(vk, ch);
        return;
    }
    if (IsModifierKey(vk) && event.repeat) return;
    HWND target = KeyTarget(event.windowID);
    if (!target) return;
    // Alt combinations and F10 are system keys, as on the system the program was written for.
    const bool system = alt || vk == VK_F10;
    if (down) {
        PostMessage(target, system ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, KeyParam(ch, alt));
        for (const TypedChar& more : extra)
            PostMessage(target, more.message, more.code, kRepeatOnce);
    } else {
        PostMessage(target, system ? WM_SYSKEYUP : WM_KEYUP, vk, alt ? KF_ALTDOWN : 0);
    }
    HWND active = core::ActiveWindow();
    if (altAlone && active && GetMenu(active) && TakesInput(active))
        m_menu.Enter(active, 0, false, false);
}

void SdlBackend::OnText(const SDL_TextInputEvent& event) {
    // Text no key press carried: composed characters, input methods.
    if (m_menu.Active()) return;
    HWND target = KeyTarget(event.windowID);
    if (!target) return;
    for (const TypedChar& typed : TypedChars(event.text))
        PostMessage(target, typed.message, typed.code, kRepeatOnce);
}

}  // namespace platform::sdl
