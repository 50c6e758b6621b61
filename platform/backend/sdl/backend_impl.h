// The interactive backend's class, shared by its window half (backend.cpp) and its input half
// (input.cpp).
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>

#include "platform/backend/sdl/caption_bar.h"
#include "platform/backend/sdl/descriptor_waker.h"
#include "platform/backend/sdl/screen_window.h"
#include "platform/backend/sdl/sdl_handles.h"
#include "platform/backend/sdl/x_desktop.h"
#include "platform/core/backend.h"
#include "platform/core/menu_tracker.h"

namespace platform::sdl {

class SdlBackend final : public core::Backend {
  public:
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    const char* Name() const override { return "sdl"; }
    int Scale() const override;
    void WindowCreated(HWND hwnd) override;
    void WindowChanged(HWND hwnd) override;
    void WindowDestroyed(HWND hwnd) override;
    void Present(HWND hwnd) override;
    void CursorChanged(core::CursorShape shape) override;
    void WaitForInput(std::optional<std::int64_t> deadlineMs) override;
    void PollInput() override;

    // F10 or Alt+character that the program left to the default handling.
    void OnMenuKey(HWND hwnd, UINT message, WPARAM wParam);

  private:
    ScreenWindow* Find(HWND hwnd);
    ScreenWindow* FindById(Uint32 sdlId);
    SDL_Window* SdlWindowOf(HWND hwnd);
    void Sync(HWND hwnd);
    void SyncActive();
    void RaiseOwned(HWND top);
    // A click on `w`: it becomes active and takes the keyboard.
    void TakeKeyboard(ScreenWindow& w);
    void CheckMenuFocus();
    // Draws again the captions we draw whose window became active or stopped being active.
    void RefreshCaptions();
    // The descriptors the message loop watches: handed to the waker when they changed, and
    // served once it found one readable. True when a handler ran.
    bool ServeDescriptors();

    void Handle(const SDL_Event& event);
    void OnWindowEvent(const SDL_WindowEvent& event);
    void OnButton(const SDL_MouseButtonEvent& event);
    void OnDecorPress(ScreenWindow& w, DecorPart part, int clicks);
    // The pointer on the screen (screen pixels).
    XDesktop::PointerState GlobalPointer() const;
    void FollowDrag();
    void OnMotion(const SDL_MouseMotionEvent& event);
    void OnWheel(const SDL_MouseWheelEvent& event);
    void OnKey(const SDL_KeyboardEvent& event);
    void OnText(const SDL_TextInputEvent& event);
    HWND KeyTarget(Uint32 sdlId) const;
    static std::optional<POINT> ScreenPoint(Uint32 sdlId, int x, int y);

    XDesktop m_desktop;
    std::map<HWND, std::unique_ptr<ScreenWindow>> m_windows;
    core::MenuTracker m_menu;
    HWND m_raised = nullptr;   // the window last made active on the screen
    HWND m_capture = nullptr;  // the window a held mouse button went down in
    HWND m_captureTop = nullptr;
    // A window moved by its drawn caption: where the pointer holds it (screen pixels from the
    // SDL window's corner).
    struct CaptionDrag {
        HWND window = nullptr;
        int grabX = 0, grabY = 0;
    };
    std::optional<CaptionDrag> m_drag;
    bool m_altAlone = false;  // Alt is down and no other key came with it
    // When the menu's window or a popup lost the keyboard: soon after, the menu closes unless
    // the keyboard went to another part of the menu (each popup takes it as it opens).
    std::optional<Uint32> m_menuFocusCheck;
    CursorPtr m_arrow;
    CursorPtr m_wait;
    static constexpr Uint32 kPollIntervalMs = 2;
    static constexpr std::int64_t kDragPollMs = 10;  // how often a moved window follows the pointer
    Uint32 m_lastPoll = 0;                           // when PollInput last asked the display
    std::uint64_t m_watchedVersion = 0;
    DescriptorWaker m_waker;
};

}  // namespace platform::sdl
