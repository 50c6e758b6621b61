/*
 * Keeps one SDL window matched to a top-level window in both directions. Sync pushes title, size,
 * place and visibility out to SDL, while OnMoved brings a move on the screen back into the
 * window's rectangle. Both work against m_synced, the geometry in screen pixels last agreed with
 * SDL, so that a change from one side is not sent back as a new one. Present uploads the pixels,
 * inside a drawn frame if m_decor has one, and does nothing until Sync has shown the window.
 */
#include "platform/backend/sdl/screen_window.h"

#include <array>

#include "platform/backend/sdl/desktop_scale.h"
#include "platform/backend/sdl/upload.h"
#include "platform/backend/sdl/window_icon.h"
#include "platform/backend/sdl/x_desktop.h"
#include "platform/core/windows.h"
#include "platform/gdi/surface.h"
#include "platform/system/codepage.h"

namespace platform::sdl {

namespace {

constexpr int kCaptionBuffer = 256;

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

std::string TitleOf(HWND hwnd) {
    std::array<char, kCaptionBuffer> text{};
    GetWindowText(hwnd, text.data(), static_cast<int>(text.size()));
    return codepage::ToUtf8(text.data());
}

}  // namespace

// In screen pixels: our pixels times the screen's scale.
ScreenWindow::Geometry ScreenWindow::Wanted() const {
    const int scale = ScreenScale();
    const POINT origin = SdlOrigin();
    // Without a surface the size stays at one of our pixels, so SDL is not asked for an empty
    // window. With a 300 by 200 surface, a frame of 4 on the left, right and bottom and 24 on top,
    // scale 2 gives 616 by 456.
    Geometry g{origin.x * scale, origin.y * scale, scale, scale};
    if (const gdi::Surface* surface = core::WindowSurface(m_hwnd)) {
        g.width = (surface->Width() + m_decor.left + m_decor.right) * scale;
        g.height = (surface->Height() + m_decor.top + m_decor.bottom) * scale;
    }
    return g;
}

POINT ScreenWindow::ScreenOrigin() const {
    RECT r{};
    GetWindowRect(m_hwnd, &r);
    const Decor around = DecorOf(m_hwnd);
    return POINT{r.left + around.left, r.top + around.top};
}

// ScreenOrigin adds the frame the window is due, whoever draws it; this takes off only the frame
// we draw. With a window manager m_decor is empty and the SDL window starts at the pixels; with
// our own frame it starts at the frame's corner.
POINT ScreenWindow::SdlOrigin() const {
    const POINT pixels = ScreenOrigin();
    return POINT{pixels.x - m_decor.left, pixels.y - m_decor.top};
}

POINT ScreenWindow::PixelsOnScreen() const {
    POINT p{0, 0};
    // Asks SDL for the actual place instead of deriving it from the rectangle; without an SDL
    // window the position counts as (0, 0).
    if (m_window) SDL_GetWindowPosition(m_window.get(), &p.x, &p.y);
    const int scale = ScreenScale();
    return POINT{p.x / scale + m_decor.left, p.y / scale + m_decor.top};
}

void ScreenWindow::Create(SDL_Window* owner, const Geometry& g, bool minimized) {
    const DWORD style = StyleOf(m_hwnd);
    // Created hidden, because Sync shows the window and then presents its pixels.
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (!HasCaption(m_hwnd)) flags |= SDL_WINDOW_BORDERLESS;
    if (minimized) flags |= SDL_WINDOW_MINIMIZED;
    if (owner) flags |= SDL_WINDOW_SKIP_TASKBAR;
    m_title = TitleOf(m_hwnd);
    m_window.reset(SDL_CreateWindow(m_title.c_str(), g.x, g.y, g.width, g.height, flags));
    if (!m_window) return;
    SetProgramIcon(m_window.get());
    if (owner) SDL_SetWindowModalFor(m_window.get(), owner);
    // A window without a maximise box (a dialog, a message box) keeps its size: a window manager
    // offers no maximise, no sizing and no minimise for it.
    m_fixedSize = !(style & WS_MAXIMIZEBOX);
    if (m_fixedSize) MarkFixedSize(m_window.get(), g.width, g.height);
    m_synced = g;
}

bool ScreenWindow::Sync(SDL_Window* owner, bool drawDecor) {
    const bool visible = IsWindowVisible(m_hwnd) != FALSE;
    const bool minimized = IsIconic(m_hwnd) != FALSE;
    if (!m_window) {
        if (!visible) return false;
        // Must come before Wanted, which counts the frame in both place and size. The choice is
        // made only on creation and holds as long as the SDL window does.
        if (drawDecor && HasCaption(m_hwnd)) m_decor = DecorOf(m_hwnd);
        Create(owner, Wanted(), minimized);
        if (!m_window) return false;
    }
    const Geometry g = Wanted();
    SDL_Window* w = m_window.get();
    if (const std::string title = TitleOf(m_hwnd); title != m_title) {
        m_title = title;
        SDL_SetWindowTitle(w, m_title.c_str());
        // The title is part of the caption we draw, so that has to be painted again.
        if (m_decor.Any()) Present();
    }
    if (g.width != m_synced.width || g.height != m_synced.height) {
        SDL_SetWindowSize(w, g.width, g.height);
        // The fixed size was set for the old measurements and has to follow the new ones.
        if (m_fixedSize) MarkFixedSize(w, g.width, g.height);
    }
    if (g.x != m_synced.x || g.y != m_synced.y) SDL_SetWindowPosition(w, g.x, g.y);
    m_synced = g;
    bool shownNow = false;
    if (visible && !m_shown) {
        SDL_ShowWindow(w);
        // SDL keeps a window created hidden from starting iconic: ask the window manager now.
        if (minimized) SDL_MinimizeWindow(w);
        // Set before Present, which returns early for a window not marked as shown. Recording
        // m_minimized here also keeps the check further down from sending the same request twice.
        m_shown = true;
        m_minimized = minimized;
        shownNow = true;
        Present();
    } else if (!visible && m_shown) {
        SDL_HideWindow(w);
        m_shown = false;
    }
    if (m_shown && minimized != m_minimized) {
        m_minimized = minimized;
        if (minimized) {
            SDL_MinimizeWindow(w);
        } else {
            SDL_RestoreWindow(w);
        }
    }
    return shownNow;
}

void ScreenWindow::Present() {
    if (!m_window || !m_shown) return;
    gdi::Surface* surface = core::WindowSurface(m_hwnd);
    if (!surface) return;
    if (!m_decor.Any()) {
        Upload(m_window.get(), *surface, GetSysColor(COLOR_BTNFACE));
        return;
    }
    m_drawnActive = GetActiveWindow() == m_hwnd;
    const HWND hwnd = m_hwnd;
    const Decor decor = m_decor;
    const bool active = m_drawnActive;
    // Upload runs the callback first and then copies our pixels over it at the given offset, so
    // the frame may paint the whole window.
    Upload(m_window.get(), *surface, GetSysColor(COLOR_BTNFACE), POINT{decor.left, decor.top},
           [hwnd, decor, active](gdi::Surface& whole) { PaintDecor(whole, hwnd, decor, active); });
}

void ScreenWindow::Raise() {
    if (!m_window || !m_shown || m_minimized) return;
    SDL_RaiseWindow(m_window.get());
    // Asks for the keyboard as well: a window manager would hand it over on raising, but with
    // none the keys would go nowhere (a closed dialog's owner would stay deaf until a click).
    SDL_SetWindowInputFocus(m_window.get());
}

void ScreenWindow::OnMoved(int x, int y) {
    // SDL also reports moves we asked for ourselves; those match m_synced and end here.
    if (x == m_synced.x && y == m_synced.y) return;
    const POINT origin = SdlOrigin();
    RECT r{};
    GetWindowRect(m_hwnd, &r);
    m_synced.x = x;
    m_synced.y = y;
    const int scale = ScreenScale();
    // Shifts the rectangle by the distance moved, in our pixels. At scale 2, with the origin at
    // 100 and the rectangle's left at 96, a move to x = 240 gives 96 + 120 - 100 = 116.
    SetWindowPos(m_hwnd, nullptr, r.left + x / scale - origin.x, r.top + y / scale - origin.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ScreenWindow::MoveTo(int x, int y) {
    if (!m_window || (x == m_synced.x && y == m_synced.y)) return;
    SDL_SetWindowPosition(m_window.get(), x, y);
    // Updates the rectangle at once; SDL's later report of the same place is then ignored.
    OnMoved(x, y);
}

void ScreenWindow::OnSized(int width, int height) {
    if (!m_window) return;
    if (width != m_synced.width || height != m_synced.height) {
        SDL_SetWindowSize(m_window.get(), m_synced.width, m_synced.height);
    }
    // Needed even when the size already matches, since SDL's window surface does not survive a
    // resize and the new one lacks our pixels.
    Present();
}

}  // namespace platform::sdl
