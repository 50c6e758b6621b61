/*
 * Draws panel frames, dividers and text with pens and a brush held in one static painter, so
 * CreatePanelObjects has to run before any drawing. The settings live there too and stay in force
 * for later calls, which is why their setters hand back the old value for the caller to restore.
 * Both frame functions work on a copy of the rectangle, start with Outline and step inward from
 * bevel to bevel.
 */
#include "support/3dbutt/panel.h"

#include <utility>

#include "support/3dbutt/gdi_object.h"

namespace {

// The four settings are compared with 1, so any other value counts as off.
struct PanelPainter {
    GdiObject greyBrush;
    GdiObject blackPen;
    GdiObject darkGreyPen;
    GdiObject lightGreyPen;
    GdiObject whitePen;
    int sunken = 0;
    int enlarge = 0;
    int returnInner = 0;
    int doubleBevel = 1;
};

PanelPainter& P() {
    static PanelPainter painter;
    return painter;
}

// Pixels added on each side when enlarge is 1. A double panel takes 3 pixels a side and a groove
// 4, so either way the inner rectangle ends up 1 pixel inside the caller's.
constexpr int kPanelGrowth = 2;
constexpr int kGrooveGrowth = 3;
// Where a divider changes colour: light grey for the first pixels, black for the last.
constexpr int kDividerLightLength = 2;
constexpr int kDividerBlackLength = 3;

void Line(HDC hdc, HGDIOBJ pen, int x0, int y0, int x1, int y1) {
    const SelectedObject selected(hdc, pen);
    MoveTo(hdc, x0, y0);
    LineTo(hdc, x1, y1);
}

// Changing pens leaves the DC's current position alone, so successive calls continue one line in
// different colours.
void LineToWith(HDC hdc, HGDIOBJ pen, int x, int y) {
    const SelectedObject selected(hdc, pen);
    LineTo(hdc, x, y);
}

// A negative amount grows the rectangle, which is how enlarge uses it.
void Shrink(RECT& r, int by) {
    InflateRect(&r, -by, -by);
}

// The outline and grey face that both frames start with.
void Outline(HDC hdc, const RECT& r) {
    const SelectedObject pen(hdc, P().blackPen.Get());
    const SelectedObject brush(hdc, P().greyBrush.Get());
    Rectangle(hdc, r.left, r.top, r.right, r.bottom);
}

}  // namespace

void CreatePanelObjects() {
    PanelPainter& p = P();
    p.greyBrush = GdiObject(CreateSolidBrush(kPanelGrey));
    p.blackPen = GdiObject(CreatePen(PS_SOLID, 1, kPanelBlack));
    p.darkGreyPen = GdiObject(CreatePen(PS_SOLID, 1, kPanelDarkGrey));
    p.lightGreyPen = GdiObject(CreatePen(PS_SOLID, 1, kPanelGrey));
    p.whitePen = GdiObject(CreatePen(PS_SOLID, 1, kPanelWhite));
    p.sunken = 0;
    p.enlarge = 0;
    p.returnInner = 0;
    p.doubleBevel = 1;
}

void DeletePanelObjects() {
    PanelPainter& p = P();
    p.greyBrush.Reset();
    p.blackPen.Reset();
    p.darkGreyPen.Reset();
    p.lightGreyPen.Reset();
    p.whitePen.Reset();
}

// The brush stands for the whole set, since all five objects are created and deleted together.
bool PanelObjectsCreated() {
    return static_cast<bool>(P().greyBrush);
}

int SetPanelSunken(int sunken) {
    return std::exchange(P().sunken, sunken);
}
int SetPanelEnlarge(int enlarge) {
    return std::exchange(P().enlarge, enlarge);
}
int SetPanelReturnInner(int returnInner) {
    return std::exchange(P().returnInner, returnInner);
}
int SetPanelDouble(int doubleBevel) {
    return std::exchange(P().doubleBevel, doubleBevel);
}

// LineTo leaves out its end pixel, so the light lines may run to r.right and r.bottom without
// leaving the rectangle. The dark lines start one pixel in, which leaves the top right and bottom
// left corners to the light pen.
void DrawBevel(HDC hdc, const RECT& r) {
    HGDIOBJ light = P().whitePen.Get();
    HGDIOBJ dark = P().darkGreyPen.Get();
    if (P().sunken == 1) std::swap(light, dark);
    Line(hdc, light, r.left, r.top, r.right, r.top);
    Line(hdc, light, r.left, r.top, r.left, r.bottom);
    Line(hdc, dark, r.right - 1, r.top + 1, r.right - 1, r.bottom - 1);
    Line(hdc, dark, r.left + 1, r.bottom - 1, r.right - 1, r.bottom - 1);
}

// With enlarge and double on, (0, 0, 100, 50) is outlined at (-2, -2, 102, 52), gets bevels at
// (-1, -1, 101, 51) and (0, 0, 100, 50), and yields the inner rectangle (1, 1, 99, 49).
void DrawPanel(HDC hdc, RECT& rect) {
    RECT r = rect;
    if (P().enlarge == 1) Shrink(r, -kPanelGrowth);
    Outline(hdc, r);
    Shrink(r, 1);
    DrawBevel(hdc, r);
    if (P().doubleBevel == 1) {
        Shrink(r, 1);
        DrawBevel(hdc, r);
    }
    Shrink(r, 1);
    if (P().returnInner == 1) rect = r;
}

void DrawGrooveFrame(HDC hdc, RECT& rect) {
    RECT r = rect;
    if (P().enlarge == 1) Shrink(r, -kGrooveGrowth);
    Outline(hdc, r);
    // DrawBevel reads the sunken setting from the painter, so it is overridden for each bevel and
    // then put back for the caller.
    const int previous = P().sunken;
    Shrink(r, 1);
    P().sunken = 0;
    DrawBevel(hdc, r);
    // Two pixels rather than one leave a grey line between the raised and the sunken bevel.
    Shrink(r, 2);
    P().sunken = 1;
    DrawBevel(hdc, r);
    P().sunken = previous;
    Shrink(r, 1);
    if (P().returnInner == 1) rect = r;
}

void GreyFill(HDC hdc, const RECT& r) {
    // The null pen keeps Rectangle from drawing a border in whatever pen the DC holds.
    const SelectedObject pen(hdc, GetStockObject(NULL_PEN));
    const SelectedObject brush(hdc, P().greyBrush.Get());
    Rectangle(hdc, r.left, r.top, r.right, r.bottom);
}

int TextOnGrey(HDC hdc, const char* text, int length, RECT& rect, UINT format, BOOL fill) {
    const COLORREF previousColor = SetBkColor(hdc, kPanelGrey);
    const int previousMode = SetBkMode(hdc, OPAQUE);
    if (fill) GreyFill(hdc, rect);
    // DrawText gets the caller's rectangle itself, so a format with DT_CALCRECT changes it.
    const int result = DrawText(hdc, text, length, &rect, format);
    SetBkColor(hdc, previousColor);
    SetBkMode(hdc, previousMode);
    return result;
}

void LineToLightGrey(HDC hdc, int x, int y) {
    LineToWith(hdc, P().lightGreyPen.Get(), x, y);
}
void LineToDarkGrey(HDC hdc, int x, int y) {
    LineToWith(hdc, P().darkGreyPen.Get(), x, y);
}
void LineToBlack(HDC hdc, int x, int y) {
    LineToWith(hdc, P().blackPen.Get(), x, y);
}

// Each segment starts where the last one ended. From 10 to 50, rows 10 to 11 are light grey, 12 to
// 46 dark grey and 47 to 49 black.
void DrawVerticalDivider(HDC hdc, int x, int fromY, int toY) {
    MoveTo(hdc, x, fromY);
    LineToLightGrey(hdc, x, fromY + kDividerLightLength);
    LineToDarkGrey(hdc, x, toY - kDividerBlackLength);
    LineToBlack(hdc, x, toY);
}

void DrawHorizontalDivider(HDC hdc, int y, int fromX, int toX) {
    MoveTo(hdc, fromX, y);
    LineToLightGrey(hdc, fromX + kDividerLightLength, y);
    LineToDarkGrey(hdc, toX - kDividerBlackLength, y);
    LineToBlack(hdc, toX, y);
}

void ResetPanelPainter() {
    DeletePanelObjects();
    P() = PanelPainter{};
}
