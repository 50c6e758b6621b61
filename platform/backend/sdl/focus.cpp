// The keyboard on the screen: a click on one of our windows gives it the keyboard, as a window
// manager would; with none on the display nothing else would.
#include "platform/backend/sdl/backend_impl.h"
#include "platform/backend/sdl/screen_window.h"

namespace platform::sdl {

void SdlBackend::TakeKeyboard(ScreenWindow& w) {
    const HWND top = w.Handle();
    if (GetActiveWindow() != top) SetActiveWindow(top);
    if (SDL_GetKeyboardFocus() != w.Sdl()) {
        m_raised = top;
        w.Raise();
    }
}

}  // namespace platform::sdl
