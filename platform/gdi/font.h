// Fonts: what a font object asks for, and the fontconfig/FreeType font that answers it at a given
// resolution, with GDI's metrics.
#pragma once

#include <array>
#include <string>

#include "platform/gdi/cairo_ptr.h"
#include "platform/win.h"

namespace platform::gdi {

// A font object's request. Created fonts give their height in the device's own units, as GDI
// does; stock fonts give theirs in points so that they keep their size on a printer.
struct FontRequest {
    std::string family;  // a fontconfig family
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int height = 0;            // LOGFONT rule: > 0 cell height, < 0 em height, 0 the default
    double stockPoints = 0.0;  // > 0: a stock font of this em size in points
    LOGFONT logfont;           // what GetObject gives back
};

struct RealFont {
    std::string family;
    bool bold = false;
    bool italic = false;
    int pixelSize = 0;  // the em size in device units
    TEXTMETRIC metrics;
    bool fixedPitch = false;
    std::array<unsigned long, 256> glyph{};  // by Windows-1252 byte
    std::array<int, 256> advance{};
    mutable ScaledFontPtr scaled;  // made when the font first draws: see ScaledFont
    mutable double pageSize = 0;   // see PageSize
};

// The cairo font that draws `font`: its file is opened when it first draws, not to lay out text.
cairo_scaled_font_t* ScaledFont(const RealFont& font);

// For a fixed-pitch font on a page: the size at which the outline's own advance is exactly the
// hinted one, so a page's text needs no per-glyph position corrections (found when first asked).
double PageSize(const RealFont& font);

// Realizes `request` for a device of `dpi` dots per inch; the result lives until ResetFonts.
const RealFont& Realize(const FontRequest& request, int dpi);
void ResetFonts();

// The stock font requests; on a printer DEVICE_DEFAULT_FONT is the printer's fixed-pitch font.
FontRequest StockFontRequest(int stockIndex, bool printer);
FontRequest RequestFromLogfont(const LOGFONT& lf);

}  // namespace platform::gdi
