// The three-dimensional button painter: the owner-drawn day buttons of the month calendar with
// a light grey face, a label, an optional icon and a two-pixel bevel that looks pressed while
// the button is held down.
#pragma once

#include <string>

#include "platform/win.h"

// Style flags of the bevel frame.
inline constexpr UINT kBevelShadowFirst = 1;  // scroll-bar colour at the top and left
inline constexpr UINT kBevelPressed = 2;      // top and left line only, in the scroll-bar colour
inline constexpr UINT kBevelOutline = 4;      // outline with the current pen, then shrink by 1
inline constexpr int kDayButtonBevelWidth = 2;

// A bevel `width` pixels wide inside (left, top, right, bottom).
void DrawBevelFrame(HDC hdc, int left, int top, int right, int bottom, UINT style, int width);

// The text a day button shows for `label`: a label that reads as a number above 32 shows as
// "[" number - 32 "]", anything else unchanged.
std::string DayButtonLabel(const char* label);

// Draws a day button for ODA_DRAWENTIRE and ODA_SELECT; any other action draws nothing.
void DrawDayButton(const DRAWITEMSTRUCT& item, const char* label, POINT labelAt, COLORREF textColor,
                   HICON icon);
