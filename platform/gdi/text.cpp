// Text runs: glyphs placed at the font's hinted advances, baseline at the top of the cell plus the
// ascent; TextOut, extents and metrics.
#include "platform/gdi/text.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/pixels.h"
#include "platform/gdi/raster.h"

namespace platform::gdi {

namespace {

// RunWidth and DrawRun both skip codes below this, so a tab or line break in a run takes no width
// and draws nothing.
constexpr unsigned char kFirstPrintable = 0x20;
constexpr int kUnderlineThicknessPerEm = 14;  // one pixel at screen sizes
constexpr double kStrikeOutHeight = 0.3;      // above the baseline, as a part of the ascent

// The division rounds down: a pixel size of 13 gives 0, which is raised to 1, and 28 gives 2.
int LineThickness(const RealFont& font) {
    return std::max(1, font.pixelSize / kUnderlineThicknessPerEm);
}

// A negative length asks for the length up to the terminating null. Null text counts as empty
// whatever the length says, so the "" that callers put in its place is not read past its end.
std::size_t LengthOf(LPCSTR text, int length) {
    if (!text) return 0;
    return length < 0 ? std::strlen(text) : static_cast<std::size_t>(length);
}

}  // namespace

// The loop variable is unsigned so that codes from 0x80 up index the advance table correctly.
// DrawRun must skip the same codes, or its background and lines would not fit the glyphs.
int RunWidth(const RealFont& font, std::string_view text) {
    int width = 0;
    for (unsigned char c : text) {
        if (c >= kFirstPrintable) width += font.advance[c];
    }
    return width;
}

void DrawRun(Dc& dc, int x, int y, std::string_view text, std::size_t underlined) {
    cairo_t* cr = DrawingContext(dc);
    if (!cr) return;
    const FontRequest request = SelectedFontRequest(dc);
    const RealFont& font = Realize(request, dc.dpi);
    const TEXTMETRIC& tm = font.metrics;
    const int width = RunWidth(font, text);
    // The cell is filled before the glyphs are shown, as it would cover them afterwards.
    if (dc.bkMode == OPAQUE) FillBox(dc, x, y, x + width, y + tm.tmHeight, dc.bkColor);

    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(text.size());
    const int baseline = y + tm.tmAscent;
    int pen = x;
    int underlineLeft = 0;
    int underlineRight = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < kFirstPrintable) continue;
        // The index counts bytes of the text, skipped control characters included. This test comes
        // before the one for blanks, so a blank can be underlined too.
        if (i == underlined) {
            underlineLeft = pen;
            underlineRight = pen + font.advance[c];
        }
        // A blank leaves no ink: only its advance counts (a printed page stays small).
        if (c == ' ') {
            pen += font.advance[c];
            continue;
        }
        glyphs.push_back(
            cairo_glyph_t{font.glyph[c], static_cast<double>(pen), static_cast<double>(baseline)});
        pen += font.advance[c];
    }
    // The font is set only when it differs, by address, from the one `cr` had last. Whoever gives
    // the DC a new context has to clear crFont, or the text would be drawn with that context's
    // default font.
    if (dc.crFont != &font) {
        dc.crFont = &font;
        FontOptionsPtr options(cairo_font_options_create());
        cairo_scaled_font_t* scaled = ScaledFont(font);
        cairo_scaled_font_get_font_options(scaled, options.get());
        cairo_set_font_face(cr, cairo_scaled_font_get_font_face(scaled));
        if (dc.kind == DcKind::Printer && font.fixedPitch) {
            // On a page the outline is not hinted: at this size its advances are the grid's.
            cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
            cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
            cairo_set_font_size(cr, PageSize(font));
        } else {
            cairo_set_font_size(cr, font.pixelSize);
        }
        // Set after the branches because the printer case changes the options copied from the
        // scaled font.
        cairo_set_font_options(cr, options.get());
    }
    SetSourceColor(cr, dc.textColor);
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));

    const int thickness = LineThickness(font);
    // An underlined font takes the whole run, replacing the range of a single underlined
    // character.
    if (request.underline) {
        underlineLeft = x;
        underlineRight = x + width;
    }
    // Both ends are still 0 when nothing was underlined.
    if (underlineRight > underlineLeft) {
        FillBox(dc, underlineLeft, baseline + 1, underlineRight, baseline + 1 + thickness,
                dc.textColor);
    }
    if (request.strikeOut) {
        // With an ascent of 12, 12 * 0.3 = 3.6 is cut to 3, so the line starts 3 above the
        // baseline.
        const int strike = baseline - static_cast<int>(tm.tmAscent * kStrikeOutHeight);
        FillBox(dc, x, strike, x + width, strike + thickness, dc.textColor);
    }
}

void Record(Dc& dc, DrawnItem::Kind kind, std::string text, COLORREF color) {
    if (!dc.recording) return;
    dc.drawn.push_back(DrawnItem{kind, std::move(text), color});
}

}  // namespace platform::gdi

using namespace platform::gdi;

// An empty run succeeds without drawing or recording. Other text is recorded even when DrawRun
// found no context to draw on.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int length) {
    Dc* dc = FindDc(hdc);
    if (!dc) return FALSE;
    const std::string_view run(text ? text : "", LengthOf(text, length));
    if (run.empty()) return TRUE;
    DrawRun(*dc, x, y, run);
    Record(*dc, DrawnItem::Kind::Text, std::string(run), dc->textColor);
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
    Dc* dc = FindDc(hdc);
    if (!dc || !tm) return FALSE;
    *tm = SelectedFont(*dc).metrics;
    return TRUE;
}

// Works from the selected font alone and asks for no drawing context. Empty or null text gives
// width 0 but the full line height.
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int length, SIZE* size) {
    Dc* dc = FindDc(hdc);
    if (!dc || !size) return FALSE;
    const RealFont& font = SelectedFont(*dc);
    size->cx = RunWidth(font, std::string_view(text ? text : "", LengthOf(text, length)));
    size->cy = font.metrics.tmHeight;
    return TRUE;
}
