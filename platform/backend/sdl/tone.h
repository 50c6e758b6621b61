// MessageBeep's sound: a short tone through SDL audio, on a device opened for it and closed once
// it has played, so that no audio thread runs while the program is idle. With no output device
// the beep stays silent and says nothing.
#pragma once

#include <cstdint>
#include <optional>

namespace platform::sdl {

void PlayTone(unsigned beepType);
// Closes the device once the tone has played; returns how soon it wants to be asked again
// (milliseconds), or nothing when no tone is playing.
std::optional<std::int64_t> ServiceTone();
void CloseTone();  // at the end of the run

}  // namespace platform::sdl
