// The desktop's scale: how many screen pixels across and down each pixel of our windows takes.
// Every window is drawn at that whole-number scale (crisp text and lines, the same layout), and
// the mouse is mapped back. A run without a window never scales.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace platform::sdl {

inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 3;
inline constexpr double kUnscaledDpi = 96.0;

// What the desktop says of its scale, each source if it says anything.
struct ScaleSources {
    std::optional<std::string> vogScale;  // VOG_SCALE: a number
    std::optional<std::string> gdkScale;  // GDK_SCALE: a number
    std::optional<double> xftDpi;         // Xft.dpi of the X resource database
    std::optional<double> displayDpi;     // the display's own dots per inch, as SDL measures it
};

// The first source that gives a usable value, in the order above: a scale rounded to the
// nearest whole number, or dots per inch with 96 as 1; kept within kMinScale..kMaxScale. 1 when
// none does. A VOG_SCALE that is not a positive number is reported in `problem` and passed over.
int ScaleFrom(const ScaleSources& sources, std::string* problem = nullptr);

// Reads the sources (SDL's video must be up) and decides; problems go to standard error.
// `xResources` is the X server's resource database as text (the root window's RESOURCE_MANAGER,
// read on a connection the caller has open anyway), null when there is none.
int ReadDesktopScale(const char* xResources);

// The scale of the live backend's windows (1 when none is live), and its setting.
int ScreenScale();
void SetScreenScale(int scale);

// An SDL event with its mouse coordinates in our pixels.
SDL_Event Unscaled(const SDL_Event& event, int scale);

}  // namespace platform::sdl
