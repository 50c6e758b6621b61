/*
 * Chooses the whole-number scale for the windows and maps mouse events back by it.
 * ReadDesktopScale collects the sources and leaves the choice to ScaleFrom, which reads nothing
 * from the system itself. The result is just returned: ScreenScale changes when a caller hands a
 * value to SetScreenScale.
 */
#include "platform/backend/sdl/desktop_scale.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform::sdl {

namespace {

// A positive number, else none.
std::optional<double> PositiveNumber(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be the number: "1.5" passes, while "2x", an empty text, "inf" and "nan"
    // do not.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(value) || value <= 0) {
        return std::nullopt;
    }
    return value;
}

// Rounds before limiting: 1.5 becomes 2, 0.4 becomes 0 and is raised to 1, and 5 is lowered to 3.
int Clamped(double scale) {
    return std::clamp(static_cast<int>(std::lround(scale)), kMinScale, kMaxScale);
}

// A variable set to nothing counts as unset, so it is not reported as a bad number.
std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

struct DatabaseClose {
    void operator()(XrmDatabase database) const { XrmDestroyDatabase(database); }
};
using DatabasePtr = std::unique_ptr<std::remove_pointer_t<XrmDatabase>, DatabaseClose>;

// Xft.dpi from the X server's resource database (what xrdb loads), when there is one.
std::optional<double> XftDpi(const char* resources) {
    if (resources == nullptr) return std::nullopt;
    // Xrm has to be initialised before its other calls.
    XrmInitialize();
    const DatabasePtr database(XrmGetStringDatabase(resources));
    if (!database) return std::nullopt;
    char* type = nullptr;
    XrmValue value{};
    if (!XrmGetResource(database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) ||
        value.addr == nullptr) {
        return std::nullopt;
    }
    // The value points into the database's own memory, so it is parsed before `database` is
    // destroyed on return.
    return PositiveNumber(std::string(value.addr, std::strlen(value.addr)));
}

std::optional<double> DisplayDpi() {
    float diagonal = 0;
    float horizontal = 0;
    float vertical = 0;
    // Asks about display 0 and uses its horizontal figure alone.
    if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0 || horizontal <= 0) {
        return std::nullopt;
    }
    return horizontal;
}

int& TheScale() {
    static int scale = 1;
    return scale;
}

}  // namespace

int ScaleFrom(const ScaleSources& sources, std::string* problem) {
    if (sources.vogScale) {
        // A bad VOG_SCALE falls through to the next source after being reported; a bad GDK_SCALE
        // is passed over silently.
        if (const auto scale = PositiveNumber(*sources.vogScale)) return Clamped(*scale);
        if (problem) *problem = "VOG_SCALE=" + *sources.vogScale + " is not a positive number";
    }
    if (sources.gdkScale) {
        if (const auto scale = PositiveNumber(*sources.gdkScale)) return Clamped(*scale);
    }
    // 120 dots per inch is 1.25 and gives 1; 144 is 1.5 and gives 2.
    if (sources.xftDpi && *sources.xftDpi > 0) return Clamped(*sources.xftDpi / kUnscaledDpi);
    if (sources.displayDpi && *sources.displayDpi > 0)
        return Clamped(*sources.displayDpi / kUnscaledDpi);
    return kMinScale;
}

int ReadDesktopScale(const char* xResources) {
    ScaleSources sources{Env("VOG_SCALE"), Env("GDK_SCALE"), std::nullopt, std::nullopt};
    // The same test as ScaleFrom makes, so a variable that it will reject does not keep the other
    // sources from being asked.
    const auto usable = [](const std::optional<std::string>& text) {
        return text && PositiveNumber(*text);
    };
    // The X server and the display are asked only when the variables say nothing.
    if (!usable(sources.vogScale) && !usable(sources.gdkScale)) {
        sources.xftDpi = XftDpi(xResources);
        if (!sources.xftDpi) sources.displayDpi = DisplayDpi();
    }
    std::string problem;
    const int scale = ScaleFrom(sources, &problem);
    if (!problem.empty()) std::fprintf(stderr, "vog: %s; ignored\n", problem.c_str());
    return scale;
}

int ScreenScale() {
    return TheScale();
}

// The lower limit also keeps ScreenPoint, which divides by this scale, from dividing by zero.
void SetScreenScale(int scale) {
    TheScale() = std::clamp(scale, kMinScale, kMaxScale);
}

// Works on a copy and changes just the pointer's position; a motion event's relative movement
// stays in screen pixels. Division drops the remainder: at scale 3, 300, 301 and 302 all become
// 100.
SDL_Event Unscaled(const SDL_Event& event, int scale) {
    SDL_Event out = event;
    if (scale <= 1) return out;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.button.x = event.button.x / scale;
            out.button.y = event.button.y / scale;
            break;
        case SDL_MOUSEMOTION:
            out.motion.x = event.motion.x / scale;
            out.motion.y = event.motion.y / scale;
            break;
        case SDL_MOUSEWHEEL:
            out.wheel.mouseX = event.wheel.mouseX / scale;
            out.wheel.mouseY = event.wheel.mouseY / scale;
            break;
        default:
            break;
    }
    return out;
}

}  // namespace platform::sdl
