// The panel painter: raised, sunken and grooved frames, dividers and text on a light grey face,
// drawn with one set of pens and a brush that live from window creation to window destruction.
#pragma once

#include "platform/win.h"

// The face colour of every panel and text box.
inline constexpr COLORREF kPanelGrey = RGB(192, 192, 192);
inline constexpr COLORREF kPanelDarkGrey = RGB(128, 128, 128);
inline constexpr COLORREF kPanelWhite = RGB(255, 255, 255);
inline constexpr COLORREF kPanelBlack = RGB(0, 0, 0);

// Creates the grey brush and the black, dark grey, light grey and white pens, and sets the
// painter's settings to sunken 0, enlarge 0, return-inner 0, double 1. Creating again replaces
// the objects.
void CreatePanelObjects();
void DeletePanelObjects();
bool PanelObjectsCreated();

// Each setter returns the previous value. The program changes none of them (the groove frame
// sets sunken on its own); they are kept as part of the painter's documented interface, for its
// tests.
int SetPanelSunken(int sunken);
int SetPanelEnlarge(int enlarge);
int SetPanelReturnInner(int returnInner);
int SetPanelDouble(int doubleBevel);

// A one-pixel bevel: white top and left, dark grey right and bottom (swapped when sunken).
void DrawBevel(HDC hdc, const RECT& rect);
// A black outline over a grey face with one or two bevels inside. With return-inner set,
// `rect` receives the inner rectangle.
void DrawPanel(HDC hdc, RECT& rect);
// A black outline over a grey face with a raised bevel 1 pixel and a sunken one 3 pixels inside.
void DrawGrooveFrame(HDC hdc, RECT& rect);
// Fills the rectangle less its last column and row with the grey brush.
void GreyFill(HDC hdc, const RECT& rect);
// Draws `text` (`length` -1: the whole text) opaque on light grey in `rect`; with `fill` the
// rectangle is grey-filled first. Returns what DrawText returns.
int TextOnGrey(HDC hdc, const char* text, int length, RECT& rect, UINT format, BOOL fill);

// Lines from the current position to (x, y) in one pen; the previous pen is selected again.
void LineToLightGrey(HDC hdc, int x, int y);
void LineToDarkGrey(HDC hdc, int x, int y);
void LineToBlack(HDC hdc, int x, int y);
// A divider from `from` to `to`: light grey for 2 pixels, dark grey to 3 before the end, then
// black to the end.
void DrawVerticalDivider(HDC hdc, int x, int fromY, int toY);
void DrawHorizontalDivider(HDC hdc, int y, int fromX, int toX);

// Deletes the objects and restores the settings (for tests that start the program again).
void ResetPanelPainter();
