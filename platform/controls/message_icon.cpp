// The message box's four pictures, drawn in a 32-pixel square: a red stop sign, a blue
// question mark, a yellow warning triangle and a blue information mark.
#include <algorithm>
#include <string>
#include <string_view>

#include "platform/controls/classes.h"
#include "platform/controls/gdi_tools.h"

namespace platform::controls {

namespace {

constexpr int kSize = 32;
constexpr COLORREF kRed = RGB(224, 0, 0);
constexpr COLORREF kDarkRed = RGB(128, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 192);
constexpr COLORREF kYellow = RGB(255, 255, 0);
// Negative, so GDI takes it as the height of the characters themselves, not of the cell with its
// leading.
constexpr int kGlyphHeight = -24;

void Glyph(HDC hdc, const char* text, COLORREF color, const RECT& r) {
    LOGFONT lf;
    lf.lfHeight = kGlyphHeight;
    lf.lfWeight = FW_BOLD;
    constexpr std::string_view kGlyphFace = "DejaVu Serif";
    std::copy(kGlyphFace.begin(), kGlyphFace.end(), lf.lfFaceName);
    // Declared before the Selection, so it is destroyed after it; a font must not be deleted while
    // it is still selected.
    GdiObject font(CreateFontIndirect(&lf));
    Selection select(hdc, font.get());
    // Without this the text background would paint a box over the disc behind the letter.
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, color);
    RECT box = r;
    // DT_VCENTER works only together with DT_SINGLELINE.
    DrawText(hdc, text, -1, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

void Stop(HDC hdc) {
    // The second disc is inset by 2 pixels on each side, so a dark ring of that width remains. The
    // white strokes must come last or the discs would cover them.
    Disc(hdc, 0, 0, kSize, kDarkRed);
    Disc(hdc, 2, 2, kSize - 4, kRed);
    const POINT down[] = {{9, 9}, {21, 21}};
    const POINT up[] = {{21, 9}, {9, 21}};
    ThickPolyline(hdc, down, 2, 3, kWhite);
    ThickPolyline(hdc, up, 2, 3, kWhite);
}

void Balloon(HDC hdc, const char* glyph) {
    Disc(hdc, 0, 0, kSize, kBlue);
    Disc(hdc, 2, 2, kSize - 4, kWhite);
    Glyph(hdc, glyph, kBlue, RECT{0, 0, kSize, kSize});
}

void Exclamation(HDC hdc) {
    // A triangle pointing up, black edged, yellow inside.
    for (int row = 0; row < kSize - 2; ++row) {
        // The half width grows by one every two rows: row 0 is 2 pixels wide and row 29 is 30.
        const int half = row / 2 + 1;
        const int y = row + 1;
        Fill(hdc, kSize / 2 - half, y, kSize / 2 + half, y + 1, kBlack);
        // Yellow leaves 2 black pixels on each side. Row 3 has an inner half width of 0, so colour
        // first shows in row 4, and rows 28 and 29 stay black as the bottom edge.
        if (row >= 3 && row < kSize - 4) {
            const int inner = half - 2;
            Fill(hdc, kSize / 2 - inner, y, kSize / 2 + inner, y + 1, kYellow);
        }
    }
    // The mark's stroke and its dot, both 2 pixels wide about the middle, drawn after the yellow
    // so that they stay visible.
    Fill(hdc, kSize / 2 - 1, 10, kSize / 2 + 1, 22, kBlack);
    Fill(hdc, kSize / 2 - 1, 24, kSize / 2 + 1, 26, kBlack);
}

void Paint(HWND hwnd) {
    PaintScope paint(hwnd);
    HDC hdc = paint.get();
    if (!hdc) return;
    RECT client;
    GetClientRect(hwnd, &client);
    Fill(hdc, client, kFace);
    // The window text picks the picture, and it must match a word from IconName exactly. Any other
    // text leaves just the face colour.
    const std::string kind = WindowTextOf(hwnd);
    if (kind == "stop") Stop(hdc);
    if (kind == "question") Balloon(hdc, "?");
    if (kind == "exclamation") Exclamation(hdc);
    if (kind == "information") Balloon(hdc, "i");
}

}  // namespace

LRESULT MessageIconProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DrawnOnlyProc(hwnd, message, wParam, lParam, Paint);
}

}  // namespace platform::controls
