// The interactive backend: every top-level window is an SDL window on the desktop, drawn by our
// GDI and uploaded without OpenGL; input comes back as the messages the program expects.
#pragma once

#include <memory>
#include <string>

#include "platform/core/backend.h"

namespace platform::sdl {

// The backend, or null with the reason in `whyNot` when SDL finds no display to open windows
// on. SDL's invisible drivers (offscreen, dummy) count as none unless `allowInvisible` (tests).
std::unique_ptr<core::Backend> MakeSdlBackend(std::string* whyNot, bool allowInvisible = false);

// MessageBeep's tone (for system::SetBeepPlayer).
void PlayBeep(unsigned type);

// Wakes the loop from any thread; once awake, the loop's thread calls the wake handler, if one is
// set (the notification bus's reading).
void WakeLoop();
void SetWakeHandler(void (*handler)());

}  // namespace platform::sdl
