// Font matching and metrics: fontconfig picks the file (once; see font_files.h), cairo-ft renders
// it hinted and without antialiasing, and the metrics follow GDI's definitions (cell height =
// ascent + descent).
#include "platform/gdi/font.h"

#include <cairo-ft.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/gdi/font_files.h"
#include "platform/gdi/printer.h"
#include "platform/system/codepage.h"

namespace platform::gdi {

namespace {

constexpr std::string_view kSans = "DejaVu Sans";
constexpr std::string_view kMono = "DejaVu Sans Mono";
constexpr std::string_view kSerif = "DejaVu Serif";

struct FaceAlias {
    std::string_view face;  // lower case
    std::string_view family;
};
// FamilyForFace searches this before it asks fontconfig, so "Arial" maps to the sans face even
// where a real Arial is installed. A face not written in lower case here would never match.
constexpr FaceAlias kFaceAliases[] = {
    {"helv", kSans},      {"ms sans serif", kSans}, {"arial", kSans},   {"helvetica", kSans},
    {"system", kSans},    {"terminal", kMono},      {"courier", kMono}, {"courier new", kMono},
    {"fixedsys", kMono},  {"tms rmn", kSerif},      {"times", kSerif},  {"times new roman", kSerif},
    {"ms serif", kSerif},
};

// The requested weight is reduced to two: 600 and above is bold, 500 is regular.
constexpr int kWeightBoldFrom = 600;
constexpr int kLetters = 26;
constexpr int kDefaultEmAt96 = 12;
constexpr int kScreenDpi = 96;

// GDI's pitch-and-family bits: bit 0 set means variable pitch.
constexpr BYTE kVariablePitchBit = 0x01;
constexpr BYTE kTrueTypeBit = 0x04;
constexpr BYTE kFamilyRoman = 0x10;
constexpr BYTE kFamilySwiss = 0x20;
constexpr BYTE kFamilyModern = 0x30;

// Sizes are in points so that Realize can scale them to the resolution of the device.
struct StockFont {
    int index;
    std::string_view family;
    bool bold;
    double points;
};
// SYSTEM_FONT is 13 px bold, the fixed fonts and the variable font 12 px, on a 96-dpi screen.
constexpr StockFont kStockFonts[] = {
    {SYSTEM_FONT, kSans, true, 9.75},       {DEVICE_DEFAULT_FONT, kSans, true, 9.75},
    {ANSI_FIXED_FONT, kMono, false, 9.0},   {OEM_FIXED_FONT, kMono, false, 9.0},
    {SYSTEM_FIXED_FONT, kMono, false, 9.0}, {ANSI_VAR_FONT, kSans, false, 9.0},
};

using FaceKey = std::tuple<std::string, bool, bool>;
using SizeKey = std::tuple<std::string, bool, bool, int>;

// The fonts sit behind pointers in maps, so a reference handed out by BySize stays good while
// others are added. It ends when ResetFonts clears the maps.
struct FontCache {
    std::map<FaceKey, FontFacePtr> faces;
    std::map<SizeKey, std::unique_ptr<RealFont>> bySize;
    std::map<SizeKey, int> emForCell;  // (family, bold, italic, cell height) -> em size
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

// The cast to unsigned char matters: tolower is undefined for the negative values a plain char can
// hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The cache owns the face; callers borrow the pointer and must not destroy it.
cairo_font_face_t* FaceFor(const std::string& family, bool bold, bool italic) {
    auto& faces = Cache().faces;
    FaceKey key{family, bold, italic};
    if (auto it = faces.find(key); it != faces.end()) return it->second.get();
    // The face from its file alone, so that cairo asks fontconfig nothing; should no file be
    // known, cairo resolves the family itself.
    const FontFile file = LocateFont(family, bold, italic);
    PatternPtr pattern(FcPatternCreate());
    if (!file.path.empty()) {
        FcPatternAddString(pattern.get(), FC_FILE,
                           reinterpret_cast<const FcChar8*>(file.path.c_str()));
        // One file can hold several faces, and the index picks the right one.
        FcPatternAddInteger(pattern.get(), FC_INDEX, file.index);
        if (file.embolden) FcPatternAddBool(pattern.get(), FC_EMBOLDEN, FcTrue);
    } else {
        FcPatternAddString(pattern.get(), FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    }
    // The crisp two-colour look: full hinting, no antialiasing, whatever the local configuration.
    FcPatternAddBool(pattern.get(), FC_ANTIALIAS, FcFalse);
    FcPatternAddBool(pattern.get(), FC_HINTING, FcTrue);
    FcPatternAddInteger(pattern.get(), FC_HINT_STYLE, FC_HINT_FULL);
    FcPatternAddBool(pattern.get(), FC_AUTOHINT, FcFalse);
    FontFacePtr face(cairo_ft_font_face_create_for_pattern(pattern.get()));
    return faces.emplace(key, std::move(face)).first->second.get();
}

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

// With the em in the font matrix and an identity device matrix, `em` is in device pixels. Hinted
// metrics give whole-pixel advances, which the integer advance table relies on.
ScaledFontPtr MakeScaled(const std::string& family, bool bold, bool italic, int em) {
    cairo_matrix_t fontMatrix;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&fontMatrix, em, em);
    cairo_matrix_init_identity(&identity);
    FontOptionsPtr options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);
    return ScaledFontPtr(cairo_scaled_font_create(FaceFor(family, bold, italic), &fontMatrix,
                                                  &identity, options.get()));
}

// What layout needs of the font, from its hinted glyphs.
FontMeasures Measure(cairo_scaled_font_t* scaled) {
    FontMeasures measures;
    // Bytes below 0x20 are skipped and keep the values FontMeasures starts with.
    for (int byte = 0x20; byte < 0x100; ++byte) {
        const std::string utf8 = codepage::ToUtf8(std::string(1, static_cast<char>(byte)));
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        // The null glyph pointer makes cairo allocate the array, which is freed below whether or
        // not the call succeeded.
        if (cairo_scaled_font_text_to_glyphs(scaled, 0, 0, utf8.data(),
                                             static_cast<int>(utf8.size()), &glyphs, &count,
                                             nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
            count > 0) {
            cairo_text_extents_t extents;
            cairo_scaled_font_glyph_extents(scaled, glyphs, 1, &extents);
            // Each byte is one character, so only the first glyph is kept. The tables are indexed
            // by the Windows-1252 byte, and text can be measured without converting it again.
            measures.glyph[byte] = glyphs[0].index;
            measures.advance[byte] = Round(extents.x_advance);
        }
        cairo_glyph_free(glyphs);
    }
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(scaled, &extents);
    measures.ascent = Round(extents.ascent);
    measures.descent = Round(extents.descent);
    return measures;
}

// The font at `em` pixels, its measures remembered from an earlier run where they can be, so
// that laying out text opens no font file.
std::unique_ptr<RealFont> Build(const std::string& family, bool bold, bool italic, int em) {
    auto font = std::make_unique<RealFont>();
    font->family = family;
    font->bold = bold;
    font->italic = italic;
    font->pixelSize = em;
    std::optional<FontMeasures> measures = RememberedMeasures(family, bold, italic, em);
    if (!measures) {
        // The only path here that opens the font. With remembered measures `scaled` stays null
        // until ScaledFont is asked for it.
        font->scaled = MakeScaled(family, bold, italic, em);
        measures = Measure(font->scaled.get());
        RememberMeasures(family, bold, italic, em, *measures);
    }
    font->glyph = measures->glyph;
    font->advance = measures->advance;

    TEXTMETRIC& tm = font->metrics;
    tm.tmAscent = measures->ascent;
    tm.tmDescent = measures->descent;
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // The part of the cell beyond the em, never negative: an em of 12 with ascent 12 and descent 3
    // has a height of 15 and a leading of 3.
    tm.tmInternalLeading = std::max(0, tm.tmHeight - em);
    tm.tmExternalLeading = 0;
    // Judged by the advances themselves, a narrow letter against a wide one, so it holds for
    // families outside the alias table too.
    font->fixedPitch = font->advance['i'] == font->advance['W'];
    if (font->fixedPitch) {
        tm.tmAveCharWidth = font->advance['x'];
    } else {
        // The mean of the lower-case letters, rounded up: labels the program sizes in average
        // widths have capitals and come out wider than the mean.
        int sum = 0;
        for (int c = 'a'; c <= 'z'; ++c) sum += font->advance[c];
        // Integer division rounded up: a sum of 170 gives 195 / 26 = 7, where plain division would
        // give 6.
        tm.tmAveCharWidth = (sum + kLetters - 1) / kLetters;
    }
    tm.tmMaxCharWidth = *std::max_element(font->advance.begin(), font->advance.end());
    tm.tmWeight = bold ? FW_BOLD : FW_NORMAL;
    const BYTE familyBits = family == kMono    ? kFamilyModern
                            : family == kSerif ? kFamilyRoman
                                               : kFamilySwiss;
    tm.tmPitchAndFamily =
        static_cast<BYTE>(familyBits | kTrueTypeBit | (font->fixedPitch ? 0 : kVariablePitchBit));
    return font;
}

// Underline and strike-out are not part of the key, so requests that differ only in those share
// one font.
const RealFont& BySize(const std::string& family, bool bold, bool italic, int em) {
    auto& bySize = Cache().bySize;
    SizeKey key{family, bold, italic, em};
    auto it = bySize.find(key);
    if (it == bySize.end()) it = bySize.emplace(key, Build(family, bold, italic, em)).first;
    return *it->second;
}

// The largest em size whose cell (ascent + descent) still fits in `cell`.
int EmForCell(const std::string& family, bool bold, bool italic, int cell) {
    auto& known = Cache().emForCell;
    SizeKey key{family, bold, italic, cell};
    if (auto it = known.find(key); it != known.end()) return it->second;
    // Starts at the cell height and steps down. If 16 gives a cell of 19 and each pixel less takes
    // one off, a cell of 16 ends at em 13. It stops at 1 even if that does not fit. Every size
    // tried is built and kept, so the result is remembered per cell height.
    int em = cell;
    while (em > 1 && BySize(family, bold, italic, em).metrics.tmHeight > cell) --em;
    known.emplace(key, em);
    return em;
}

std::string FamilyForFace(const char* faceName, std::size_t size) {
    // A name that fills the whole array has no terminator, so the search for its end is bounded by
    // the array.
    std::string_view face(faceName, strnlen(faceName, size));
    if (face.empty()) return std::string(kSans);
    const std::string lower = Lower(face);
    for (const FaceAlias& alias : kFaceAliases) {
        if (alias.face == lower) return std::string(alias.family);
    }
    // A face fontconfig really has is used as it is; anything else falls back to the sans face.
    if (HasFontFamily(lower)) return std::string(face);
    return std::string(kSans);
}

FontRequest FromStock(const StockFont& stock) {
    FontRequest request;
    request.family = std::string(stock.family);
    request.bold = stock.bold;
    request.stockPoints = stock.points;
    LOGFONT& lf = request.logfont;
    // Negative, because this is an em height and not a cell height. It is always the screen's
    // value, 9.75 points giving -13, even for a font later realized on a printer.
    lf.lfHeight = -Round(stock.points * kScreenDpi / kPointsPerInch);
    lf.lfWeight = stock.bold ? FW_BOLD : FW_NORMAL;
    // One byte fewer than the array holds, which leaves room for the terminator.
    const std::size_t n = std::min(request.family.size(), sizeof lf.lfFaceName - 1);
    std::copy_n(request.family.begin(), n, lf.lfFaceName);
    return request;
}

// A printer's own font: fixed pitch, its cell one printed line high (81 columns fit a portrait
// line with room to spare).
FontRequest PrinterDeviceFont() {
    FontRequest request;
    request.family = std::string(kMono);
    // A positive height is a cell height, so Realize finds the em through EmForCell and the
    // printer's resolution plays no part.
    request.height = kPrinterLineDots;
    LOGFONT& lf = request.logfont;
    lf.lfHeight = kPrinterLineDots;
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = kFamilyModern;
    const std::size_t n = std::min(request.family.size(), sizeof lf.lfFaceName - 1);
    std::copy_n(request.family.begin(), n, lf.lfFaceName);
    return request;
}

}  // namespace

// Fills in a mutable member of a const font: one built from remembered measures gets its cairo
// font here, at the first drawing. The font keeps ownership.
cairo_scaled_font_t* ScaledFont(const RealFont& font) {
    if (!font.scaled) font.scaled = MakeScaled(font.family, font.bold, font.italic, font.pixelSize);
    return font.scaled.get();
}

double PageSize(const RealFont& font) {
    if (font.pageSize > 0) return font.pageSize;
    // Set first as the answer for variable-pitch fonts and for an outline without a usable
    // advance. Being above zero, it also marks the question as answered.
    font.pageSize = font.pixelSize;
    if (!font.fixedPitch) return font.pageSize;
    cairo_matrix_t fontMatrix;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&fontMatrix, font.pixelSize, font.pixelSize);
    cairo_matrix_init_identity(&identity);
    // Hinting is off here so that the advance is the outline's own fractional one.
    FontOptionsPtr outline(cairo_font_options_create());
    cairo_font_options_set_hint_metrics(outline.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(outline.get(), CAIRO_HINT_STYLE_NONE);
    const ScaledFontPtr natural(cairo_scaled_font_create(
        FaceFor(font.family, font.bold, font.italic), &fontMatrix, &identity, outline.get()));
    // In a fixed-pitch font one letter speaks for all of them.
    cairo_glyph_t x{font.glyph['x'], 0, 0};
    cairo_text_extents_t own;
    cairo_scaled_font_glyph_extents(natural.get(), &x, 1, &own);
    // With a size of 50, a hinted advance of 30 and an outline advance of 30.1, the page size is
    // 50 * 30 / 30.1, about 49.83. The test keeps a zero advance out of the division.
    if (own.x_advance > 0) font.pageSize = font.pixelSize * font.advance['x'] / own.x_advance;
    return font.pageSize;
}

// A stock size in points comes first, then the sign of the height decides. Only the stock and
// default sizes depend on the resolution: 9 points are 12 pixels at 96 dpi and 38 at 300. Created
// fonts already have their height in device units.
const RealFont& Realize(const FontRequest& request, int dpi) {
    int em = kDefaultEmAt96;
    if (request.stockPoints > 0) {
        em = Round(request.stockPoints * dpi / kPointsPerInch);
    } else if (request.height < 0) {
        em = -request.height;
    } else if (request.height > 0) {
        em = EmForCell(request.family, request.bold, request.italic, request.height);
    } else {
        em = Round(static_cast<double>(kDefaultEmAt96) * dpi / kScreenDpi);
    }
    // Small sizes at a low resolution can round to 0, and a font matrix scaled by zero cannot be
    // used.
    return BySize(request.family, request.bold, request.italic, std::max(em, 1));
}

// Every RealFont reference, face pointer and scaled font handed out earlier is dead after this, so
// no DC may still be using one. The remembered font files are forgotten in memory as well.
void ResetFonts() {
    ResetFontFiles();
    Cache().bySize.clear();
    Cache().emForCell.clear();
    Cache().faces.clear();
}

FontRequest StockFontRequest(int stockIndex, bool printer) {
    // Must come before the table, which also has DEVICE_DEFAULT_FONT, with the screen's bold sans
    // face.
    if (printer && stockIndex == DEVICE_DEFAULT_FONT) return PrinterDeviceFont();
    for (const StockFont& stock : kStockFonts) {
        if (stock.index == stockIndex) return FromStock(stock);
    }
    // An index that is not in the table gets the first entry, so SYSTEM_FONT has to stay at the
    // front.
    return FromStock(kStockFonts[0]);
}

FontRequest RequestFromLogfont(const LOGFONT& lf) {
    FontRequest request;
    request.family = FamilyForFace(lf.lfFaceName, sizeof lf.lfFaceName);
    request.bold = lf.lfWeight >= kWeightBoldFrom;
    request.italic = lf.lfItalic != 0;
    request.underline = lf.lfUnderline != 0;
    request.strikeOut = lf.lfStrikeOut != 0;
    // The sign is kept, since Realize tells cell height from em height by it.
    request.height = lf.lfHeight;
    request.logfont = lf;
    return request;
}

}  // namespace platform::gdi
