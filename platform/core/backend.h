// A backend puts top-level windows somewhere (a screen, or nowhere) and brings input back as
// messages. The headless backend hands the idle moments to the automation driver.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/win.h"

namespace platform::gdi {
class Surface;
}

namespace platform::core {

enum class CursorShape { Arrow, Wait };

class Backend {
  public:
    Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;
    virtual ~Backend() = default;

    virtual const char* Name() const = 0;
    // Whether WM_PAINT is delivered as soon as a window needs it. A backend with no screen may
    // leave windows unpainted until someone looks at them (a screenshot, a `show`). Fixed for the
    // backend's life: it is asked once, when the backend is set.
    virtual bool PaintsEagerly() const { return true; }
    // Device pixels per pixel, across and down, of the windows' surfaces: a screen's scale.
    virtual int Scale() const { return 1; }
    // A top-level window appeared, changed (shown, hidden, moved, resized, caption), or is gone.
    virtual void WindowCreated(HWND) {}
    virtual void WindowChanged(HWND) {}
    virtual void WindowDestroyed(HWND) {}
    // The window's pixels changed; an interactive backend uploads them.
    virtual void Present(HWND) {}
    virtual void CursorChanged(CursorShape) {}
    // Nothing is queued and nothing is due before `deadlineMs` (the platform clock's scale; none
    // when no timer runs). Blocks until input arrives (posting its messages) or the deadline
    // passes. May end the run by throwing RunEnded.
    virtual void WaitForInput(std::optional<std::int64_t> deadlineMs) = 0;
    // Brings in the input that has arrived, without waiting (PeekMessage finding nothing queued).
    virtual void PollInput() {}
};

// Thrown out of the message loops to end the run where it stands (the end of a script, a failed
// command). The platform's entry catches it and ends the process with `code`.
struct RunEnded {
    int code = 0;
};

void SetBackend(std::unique_ptr<Backend> backend);
// When the next timer falls due (the platform clock's scale); none when no timer runs.
std::optional<std::int64_t> NextTimerDeadline();
Backend& CurrentBackend();

}  // namespace platform::core
