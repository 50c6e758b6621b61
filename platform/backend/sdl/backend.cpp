/*
 * Puts the program's windows on the screen through SDL and feeds SDL's events back as window
 * messages and activation. Each HWND has a ScreenWindow in m_windows, added by WindowCreated,
 * updated by WindowChanged and dropped by WindowDestroyed. WaitForInput and PollInput pull events
 * and pass them to Handle, which sends each to its handler. Window events ask the menu screen
 * first whether the window is its own. WakeLoop ends a blocked wait by pushing a user event. SDL's
 * video part must be running before the backend is constructed, and the destructor shuts it down.
 */
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/backend/sdl/backend_impl.h"
#include "platform/backend/sdl/desktop_scale.h"
#include "platform/backend/sdl/menu_screen.h"
#include "platform/backend/sdl/pointer.h"
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/sdl/tone.h"
#include "platform/core/descriptor_watch.h"
#include "platform/core/menu_keys.h"
#include "platform/core/windows.h"
#include "platform/system/clock.h"
#include "platform/system/programs.h"

namespace platform::sdl {

namespace {

SdlBackend* g_backend = nullptr;  // the one live backend, for the menu-key watch

constexpr Uint32 kWaitRetryMs = 10;
// Focus may just be passing between the menu's owner and its windows, so an open menu is closed
// only if the keyboard is still elsewhere after this time.
constexpr Uint32 kFocusGraceMs = 150;  // after SDL failed to wait, so that a failure cannot spin

void MenuKeyReached(HWND hwnd, UINT message, WPARAM wParam) {
    if (g_backend) g_backend->OnMenuKey(hwnd, message, wParam);
}

void (*g_wakeHandler)() = nullptr;  // run on the loop's thread after a WakeLoop

// A null driver name counts as visible.
bool IsInvisibleDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

// The lambdas hold `this`, so the backend must stay at one address for as long as the menu screen
// lives.
SdlBackend::SdlBackend()
    : m_menu(MakeMenuScreen([this](HWND hwnd) { return SdlWindowOf(hwnd); },
                            [this](HWND hwnd) {
                                const ScreenWindow* w = Find(hwnd);
                                return w ? w->PixelsOnScreen() : POINT{0, 0};
                            },
                            [this](HWND hwnd) { Present(hwnd); },
                            [this](Uint32 sdlWindowId) { return m_menu.Owns(sdlWindowId); },
                            [this] { return m_menu.Owner(); })),
      m_waker(WakeLoop) {
    g_backend = this;
    SetScreenScale(ReadDesktopScale(m_desktop.Resources()));
    core::SetMenuKeyHandler(MenuKeyReached);
    SDL_StartTextInput();
    // A started program's end wakes the loop; the next look at the queue posts it.
    system::SetProgramEndWake(WakeLoop);
}

SdlBackend::~SdlBackend() {
    // The order matters: the waker stops first, then the menu, windows and cursors go while SDL
    // still runs, and SDL_QuitSubSystem comes last because it would pull SDL's objects from under
    // them.
    m_waker.Stop();
    m_menu.Leave();
    m_windows.clear();
    m_arrow.reset();
    m_wait.reset();
    CloseTone();
    core::SetMenuKeyHandler(nullptr);
    system::SetProgramEndWake(nullptr);
    if (g_backend == this) g_backend = nullptr;
    SetScreenScale(kMinScale);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlBackend::Scale() const {
    return ScreenScale();
}

ScreenWindow* SdlBackend::Find(HWND hwnd) {
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? nullptr : it->second.get();
}

// SDL events carry SDL's window id, not the HWND, hence the search. Null means the id belongs to
// no window in the map.
ScreenWindow* SdlBackend::FindById(Uint32 sdlId) {
    for (auto& [hwnd, window] : m_windows) {
        if (window->SdlId() == sdlId) return window.get();
    }
    return nullptr;
}

SDL_Window* SdlBackend::SdlWindowOf(HWND hwnd) {
    ScreenWindow* w = Find(hwnd);
    return w ? w->Sdl() : nullptr;
}

// Makes just the wrapper; the SDL window follows in a later Sync.
void SdlBackend::WindowCreated(HWND hwnd) {
    m_windows.emplace(hwnd, std::make_unique<ScreenWindow>(hwnd));
    core::WatchMenuKeys(hwnd);
}

void SdlBackend::Sync(HWND hwnd) {
    ScreenWindow* w = Find(hwnd);
    if (!w) return;
    HWND owner = GetParent(hwnd);
    // Whether a window manager draws the frame is asked once, as the window is made.
    const bool drawDecor = !w->Sdl() && IsWindowVisible(hwnd) && !m_desktop.WindowManagerRuns();
    // The owner's SDL window is null when there is no owner or the owner has none yet. The window
    // manager is asked only while this window is visible and has no SDL window.
    w->Sync(owner ? SdlWindowOf(owner) : nullptr, drawDecor);
}

void SdlBackend::RefreshCaptions() {
    const HWND active = GetActiveWindow();
    for (auto& [hwnd, window] : m_windows) {
        // Repaints just the captions we draw ourselves whose drawn state is out of date. When
        // activation moves from A to B, those are A and B; the rest are left alone.
        if (window->DrawnDecor().Any() && window->DrawnActive() != (hwnd == active))
            window->Present();
    }
}

// The window the window manager made active comes to the front with the keyboard; a window
// shown without activation (a minimized start) does not.
void SdlBackend::SyncActive() {
    HWND active = GetActiveWindow();
    // m_raised remembers the window last brought forward, so further changes to it do not raise it
    // again. A hidden or minimized window returns below without being recorded, so a later change
    // can still raise it.
    if (!active || active == m_raised) return;
    ScreenWindow* w = Find(active);
    if (!w || !w->IsShown() || IsIconic(active)) return;
    m_raised = active;
    w->Raise();
}

// Sync goes first because SyncActive asks whether the window is shown, which Sync may just have
// changed.
void SdlBackend::WindowChanged(HWND hwnd) {
    Sync(hwnd);
    SyncActive();
    RefreshCaptions();
    if (m_menu.Active()) m_menu.CheckOwner();
}

void SdlBackend::WindowDestroyed(HWND hwnd) {
    // Everything that still refers to the handle is cleared before the erase below frees the
    // ScreenWindow. A stale m_raised would also make SyncActive skip a new window given the same
    // handle.
    if (m_menu.Owner() == hwnd) m_menu.Leave();
    if (m_capture && (m_capture == hwnd || m_captureTop == hwnd))
        m_capture = m_captureTop = nullptr;
    if (m_raised == hwnd) m_raised = nullptr;
    if (m_drag && m_drag->window == hwnd) m_drag.reset();
    core::ForgetMenuKeys(hwnd);
    m_windows.erase(hwnd);
}

void SdlBackend::Present(HWND hwnd) {
    if (ScreenWindow* w = Find(hwnd)) w->Present();
}

void SdlBackend::CursorChanged(core::CursorShape shape) {
    // Each cursor is made at first use and kept. Any shape but Wait gets the arrow; if SDL cannot
    // make it, the present cursor stays and the next call tries again.
    CursorPtr& cursor = shape == core::CursorShape::Wait ? m_wait : m_arrow;
    if (!cursor) {
        cursor.reset(SDL_CreateSystemCursor(
            shape == core::CursorShape::Wait ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW));
    }
    if (cursor) SDL_SetCursor(cursor.get());
}

// Brings forward the enabled window that `top` owns, such as a dialog blocking it. Does nothing
// when there is none.
void SdlBackend::RaiseOwned(HWND top) {
    HWND owned = EnabledOwnedBy(top);
    if (ScreenWindow* w = owned ? Find(owned) : nullptr) w->Raise();
}

bool SdlBackend::ServeDescriptors() {
    // The descriptor list is handed to the waker again only when its version has changed.
    if (const std::uint64_t version = core::WatchedDescriptorsVersion();
        version != m_watchedVersion) {
        m_watchedVersion = version;
        m_waker.Watch(core::WatchedDescriptors());
    }
    if (!m_waker.TakeWoken()) return false;
    // The result is kept because Rearm must follow whether or not anything was served.
    const bool served = core::ServeDescriptors(0);
    m_waker.Rearm();
    return served;
}

// Returns once an event or a descriptor was handled, or the deadline has passed. Timeouts for the
// tone, the menu check or a drag are served inside the loop and do not return to the caller.
void SdlBackend::WaitForInput(std::optional<std::int64_t> deadlineMs) {
    m_menu.CheckOwner();
    RefreshCaptions();
    if (ServeDescriptors()) return;
    for (;;) {
        // Becomes the shortest of the pending times: a deadline 500 ms away and a tone due in 120
        // give 120. Left empty, it means block until an event comes.
        std::optional<std::int64_t> wait;
        if (deadlineMs) wait = std::max<std::int64_t>(0, *deadlineMs - clock::NowMs());
        if (const auto tone = ServiceTone()) wait = wait ? std::min(*wait, *tone) : *tone;
        if (m_menuFocusCheck) {
            const std::int64_t left = static_cast<std::int64_t>(*m_menuFocusCheck) - SDL_GetTicks();
            wait = std::clamp<std::int64_t>(left, 0, wait.value_or(left));
        }
        if (m_drag) wait = std::min(wait.value_or(kDragPollMs), kDragPollMs);
        SDL_Event event;
        const int got = wait ? SDL_WaitEventTimeout(
                                   &event, static_cast<int>(std::min<std::int64_t>(*wait, INT_MAX)))
                             : SDL_WaitEvent(&event);
        if (got) {
            // The rest of the queue is drained too, so one return covers a whole burst of events.
            Handle(event);
            while (SDL_PollEvent(&event)) Handle(event);
        }
        // Runs after the events, so a focus change in the same batch is counted before the menu is
        // closed.
        CheckMenuFocus();
        FollowDrag();
        const bool served = ServeDescriptors();
        if (got || served) {
            m_menu.CheckOwner();
            return;
        }
        if (deadlineMs && clock::NowMs() >= *deadlineMs) return;
        // Without a timeout, coming here with no event means SDL's wait itself failed.
        if (!wait) SDL_Delay(kWaitRetryMs);
    }
}

void SdlBackend::PollInput() {
    // A tight PeekMessage loop (the splash's counted pump) need not ask the display every pass.
    const Uint32 now = SDL_GetTicks();
    // Unsigned subtraction stays right when the tick counter wraps: with m_lastPoll 4294967290 and
    // now 4, the difference is 10.
    if (now - m_lastPoll < kPollIntervalMs) return;
    m_lastPoll = now;
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    CheckMenuFocus();
    ServeDescriptors();
}

void SdlBackend::CheckMenuFocus() {
    if (!m_menuFocusCheck || SDL_TICKS_PASSED(SDL_GetTicks(), *m_menuFocusCheck) == SDL_FALSE)
        return;
    // Cleared before acting, so each focus loss leads to one check at most.
    m_menuFocusCheck.reset();
    if (m_menu.Active() && !m_menu.HasKeyboard()) m_menu.Leave();
}

void SdlBackend::Handle(const SDL_Event& screenEvent) {
    // The scale is taken out here once, before any handler sees the event.
    const SDL_Event event = Unscaled(screenEvent, ScreenScale());
    switch (event.type) {
        case SDL_WINDOWEVENT:
            OnWindowEvent(event.window);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            OnButton(event.button);
            break;
        case SDL_MOUSEMOTION:
            OnMotion(event.motion);
            break;
        case SDL_MOUSEWHEEL:
            OnWheel(event.wheel);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            OnKey(event.key);
            break;
        case SDL_TEXTINPUT:
            OnText(event.text);
            break;
        case SDL_USEREVENT:
            // The event carries no data. Its arrival alone ends a blocked wait, and the handler is
            // optional.
            if (g_wakeHandler != nullptr) g_wakeHandler();
            break;
        default:
            break;  // SDL_QUIT follows the last window's close, which we have handled
    }
}

void SdlBackend::OnWindowEvent(const SDL_WindowEvent& event) {
    // Menu windows are dealt with first and return, since nothing below about HWNDs applies to
    // them.
    if (m_menu.Owns(event.windowID)) {
        if (event.event == SDL_WINDOWEVENT_EXPOSED) m_menu.Exposed(event.windowID);
        if (event.event == SDL_WINDOWEVENT_FOCUS_LOST)
            m_menuFocusCheck = SDL_GetTicks() + kFocusGraceMs;
        if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) m_altAlone = false;
        return;
    }
    ScreenWindow* w = FindById(event.windowID);
    // An event may still be queued for a window that has since been destroyed.
    if (!w) return;
    const HWND hwnd = w->Handle();
    switch (event.event) {
        case SDL_WINDOWEVENT_EXPOSED:
            w->Present();
            break;
        case SDL_WINDOWEVENT_MOVED:
            w->OnMoved(event.data1, event.data2);  // screen pixels
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            w->OnSized(event.data1, event.data2);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            // Closing is posted as the system command, so the window's own message handling
            // decides. A window not taking input is not asked to close; the one it owns comes
            // forward instead.
            if (TakesInput(hwnd)) {
                PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            } else {
                RaiseOwned(hwnd);
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // When the program minimized the window itself, SDL reports that back; the IsIconic
            // test keeps the echo from posting a second command. The restore case mirrors it.
            if (!IsIconic(hwnd)) PostMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (IsIconic(hwnd)) PostMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_altAlone = false;
            if (!TakesInput(hwnd)) {
                RaiseOwned(hwnd);
            } else if (GetActiveWindow() != hwnd) {
                // Set before SetActiveWindow: if activation leads back to SyncActive, it finds the
                // window already recorded and does not raise it again.
                m_raised = hwnd;
                SetActiveWindow(hwnd);
            } else {
                m_raised = hwnd;
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The owner may have lost focus to its own menu, so the decision waits for
            // CheckMenuFocus.
            if (m_menu.Owner() == hwnd) m_menuFocusCheck = SDL_GetTicks() + kFocusGraceMs;
            // Forgotten here so that the next activation raises the window again, even if it is
            // the same one.
            if (m_raised == hwnd) m_raised = nullptr;
            break;
        default:
            break;
    }
}

void SdlBackend::OnMenuKey(HWND hwnd, UINT message, WPARAM wParam) {
    if (TakesInput(hwnd)) m_menu.MenuKey(hwnd, message, wParam);
}

// SDL_PushEvent copies the event and may be called from any thread, so a local variable is enough
// and other threads can wake the loop.
void WakeLoop() {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

void SetWakeHandler(void (*handler)()) {
    g_wakeHandler = handler;
}

// The hints come before SDL_InitSubSystem because SDL reads several of them while starting video.
// Returns null on failure, with the reason in whyNot unless that is null.
std::unique_ptr<core::Backend> MakeSdlBackend(std::string* whyNot, bool allowInvisible) {
    // No OpenGL: our pixels go straight into the window surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // A desk accessory: the screen saver may run, Ctrl+C and SIGTERM end the process as usual,
    // a window shows without taking the keyboard unless the program activates it.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Without a Wayland display only X11 can show a window; trying Wayland as well would only
    // make its library complain on the terminal.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("WAYLAND_DISPLAY")) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (whyNot) *whyNot = SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsInvisibleDriver(driver) && !allowInvisible) {
        // Video did start in this case, so it is shut down before returning. The message is built
        // first, while SDL still holds the driver's name.
        if (whyNot) *whyNot = std::string("SDL found no display, only its ") + driver + " driver";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here the backend's destructor is responsible for shutting video down.
    return std::make_unique<SdlBackend>();
}

void PlayBeep(unsigned type) {
    PlayTone(type);
}

}  // namespace platform::sdl
