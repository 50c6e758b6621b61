// The main window's face: the layout computed from the font metrics, the window size, the
// painting, and the smallest rectangles to invalidate.
#pragma once

#include "platform/win.h"

struct FaceLayout {
    // The layout's three measures keep their short names, as the face's drawing code uses them.
    // NOLINTBEGIN(readability-identifier-naming)
    int W = 0;  // panel width
    int H = 0;  // panel height
    int L = 0;  // line height below the panels
    // NOLINTEND(readability-identifier-naming)
    int extra = 8;
    RECT calendarPanel{};
    RECT datePanel{};
    RECT timeBox{};
    RECT line1{}, line2{}, line3{};
    RECT computerLine{};  // empty when the computer log is off
    RECT workLine{};      // empty when no client is logged on
    RECT statusLine{};
    int windowWidth = 0;
    int windowHeight = 0;
};

// What the layout is computed from: the measured font metrics and the platform's frame metrics.
struct FaceMetrics {
    int fixedWidth = 0;    // Fw
    int fixedHeight = 0;   // Fh
    int systemWidth = 0;   // Sw
    int systemHeight = 0;  // Sh
    int cyMenu = 0;
    int cyCaption = 0;
    int cxBorder = 0;
    int cyBorder = 0;
};
FaceLayout ComputeFaceLayout(const FaceMetrics& metrics, bool computerLog, bool clientLoggedOn);

// Recomputes the layout from the stored metrics, the options and the logged-on state.
void UpdateLayout();
const FaceLayout& Layout();
RECT StatusTextRect();  // the status line made smaller by 8, 6, 8, 3
// The font the status text is drawn in.
LOGFONT StatusFontDescription();
// Copies the menu help text and invalidates the status text rectangle with erasing.
void SetStatusText(HWND hwnd, const char* text);
// WM_PAINT of the main window.
void PaintFace(HWND hwnd);
// The tick's invalidations (without erasing): a new date repaints both panels, a new time the
// time box.
void InvalidateDateAreas(HWND hwnd);
void InvalidateTimeBox(HWND hwnd);
// Commands 54 and 55: resize through WM_SIZE, then invalidate the state part of the line.
void UpdateComputerLine(HWND hwnd);
void UpdateWorkLine(HWND hwnd);
