/*
 * Paints one owner-drawn day button in layers: face, label, icon, then the bevel on top.
 * DrawDayButton works out from the draw item whether the button is pressed, gets its text from
 * DayButtonLabel and passes the pressed look to DrawBevelFrame as style flags. Nothing is kept
 * between calls, since the bevel pens are created and deleted within each one.
 */
#include "support/3dbutt/button3d.h"

#include <array>
#include <charconv>
#include <cstring>

#include "support/3dbutt/gdi_object.h"

namespace {

// Labels above this number mark a day with a second meaning and show as "[n - 32]".
constexpr long kBracketedLabelOffset = 32;
// Where the icon sits relative to the centre of the button.
constexpr int kIconOffsetX = -3;
constexpr int kIconOffsetY = 15;

// Skips blanks and one plus sign by hand because std::from_chars accepts neither. Text after the
// digits is ignored, so "34 x" gives 34; without digits, or when the number overflows, the value
// stays 0.
long LabelNumber(const char* label) {
    if (!label) return 0;
    const char* p = label;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '+') ++p;
    long value = 0;
    std::from_chars(p, p + std::strlen(p), value);
    return value;
}

}  // namespace

// The right and bottom edges are exclusive: Rectangle and Polyline both leave out their end
// pixels, hence the "- 1" in the points.
void DrawBevelFrame(HDC hdc, int left, int top, int right, int bottom, UINT style, int width) {
    if (style & kBevelOutline) {
        // The null brush keeps Rectangle from painting over the face and label already drawn
        // inside.
        const SelectedObject brush(hdc, GetStockObject(NULL_BRUSH));
        Rectangle(hdc, left, top, right, bottom);
        ++left;
        ++top;
        --right;
        --bottom;
    }
    const bool shadowFirst = (style & (kBevelShadowFirst | kBevelPressed)) != 0;
    const COLORREF shadow = GetSysColor(COLOR_SCROLLBAR);
    const COLORREF white = RGB(255, 255, 255);
    const GdiObject firstPen(CreatePen(PS_SOLID, 1, shadowFirst ? shadow : white));
    const GdiObject secondPen(CreatePen(PS_SOLID, 1, shadowFirst ? white : shadow));
    // The caller's pen is saved once and selected again at the end, before the two local pens are
    // deleted, because a pen must not be deleted while a DC still holds it.
    const HGDIOBJ previous = SelectObject(hdc, firstPen.Get());
    for (int i = 0; i < width; ++i) {
        SelectObject(hdc, firstPen.Get());
        const std::array<POINT, 3> topLeft{POINT{left + i, bottom - i - 1},
                                           POINT{left + i, top + i}, POINT{right - i, top + i}};
        Polyline(hdc, topLeft.data(), static_cast<int>(topLeft.size()));
        // A pressed frame ends after its first top and left line, whatever the width.
        if (style & kBevelPressed) break;
        SelectObject(hdc, secondPen.Get());
        const std::array<POINT, 3> bottomRight{POINT{left + i + 1, bottom - i - 1},
                                               POINT{right - i - 1, bottom - i - 1},
                                               POINT{right - i - 1, top + i}};
        Polyline(hdc, bottomRight.data(), static_cast<int>(bottomRight.size()));
    }
    SelectObject(hdc, previous);
}

std::string DayButtonLabel(const char* label) {
    const long number = LabelNumber(label);
    // 33 shows as "[1]", while 32 itself is still shown as it is.
    if (number > kBracketedLabelOffset) {
        std::string bracketed = "[";
        bracketed += std::to_string(number - kBracketedLabelOffset);
        bracketed += ']';
        return bracketed;
    }
    return label ? label : "";
}

void DrawDayButton(const DRAWITEMSTRUCT& item, const char* label, POINT labelAt, COLORREF textColor,
                   HICON icon) {
    if (item.itemAction != ODA_DRAWENTIRE && item.itemAction != ODA_SELECT) return;
    // When the button is released, ODA_SELECT arrives with ODS_SELECTED clear, so the same path
    // draws it raised again.
    const bool pressed = item.itemAction == ODA_SELECT && (item.itemState & ODS_SELECTED) != 0;
    HDC hdc = item.hDC;
    FillRect(hdc, &item.rcItem, GetStockObject(LTGRAY_BRUSH));
    SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(hdc, textColor);
    const std::string text = DayButtonLabel(label);
    TextOut(hdc, labelAt.x, labelAt.y, text.c_str(), static_cast<int>(text.size()));
    const int shift = pressed ? 1 : 0;
    if (icon) {
        // The centring counts from 0, taking the item rectangle to start at the origin. With a
        // right edge of 60 and a 32-pixel icon, x is 14 - 3 = 11, or 12 when pressed.
        const int x = (item.rcItem.right - GetSystemMetrics(SM_CXICON)) / 2 + shift + kIconOffsetX;
        const int y = (item.rcItem.bottom - GetSystemMetrics(SM_CYICON)) / 2 + shift + kIconOffsetY;
        DrawIcon(hdc, x, y, icon);
    }
    DrawBevelFrame(hdc, item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom,
                   pressed ? (kBevelOutline | kBevelPressed) : kBevelOutline, kDayButtonBevelWidth);
}
