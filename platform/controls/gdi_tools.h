// Small RAII helpers and drawing primitives the controls share: owned brushes, pens and fonts,
// selections that undo themselves, window DCs, and crisp fills, lines and 3-D edges.
#pragma once

#include <string>

#include "platform/win.h"

namespace platform::controls {

// The library's grey scheme.
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kLight = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A GDI object this code created; deleted when it goes.
class GdiObject {
  public:
    explicit GdiObject(HGDIOBJ object) : m_object(object) {}
    ~GdiObject() {
        if (m_object) DeleteObject(m_object);
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    GdiObject(GdiObject&&) = delete;
    GdiObject& operator=(GdiObject&&) = delete;
    HGDIOBJ get() const { return m_object; }

  private:
    HGDIOBJ m_object;
};

// Selects an object into a DC and selects the previous one back at the end of the scope.
class Selection {
  public:
    Selection(HDC hdc, HGDIOBJ object) : m_hdc(hdc), m_previous(SelectObject(hdc, object)) {}
    ~Selection() {
        if (m_previous) SelectObject(m_hdc, m_previous);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    Selection(Selection&&) = delete;
    Selection& operator=(Selection&&) = delete;

  private:
    HDC m_hdc;
    HGDIOBJ m_previous;
};

// A window's DC from GetDC, released at the end of the scope.
class WindowDC {
  public:
    explicit WindowDC(HWND hwnd) : m_hwnd(hwnd), m_hdc(GetDC(hwnd)) {}
    ~WindowDC() {
        if (m_hdc) ReleaseDC(m_hwnd, m_hdc);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    WindowDC(WindowDC&&) = delete;
    WindowDC& operator=(WindowDC&&) = delete;
    HDC get() const { return m_hdc; }

  private:
    HWND m_hwnd;
    HDC m_hdc;
};

// BeginPaint/EndPaint as a scope.
class PaintScope {
  public:
    explicit PaintScope(HWND hwnd) : m_hwnd(hwnd) { BeginPaint(hwnd, &m_ps); }
    ~PaintScope() {
        if (m_ps.hdc) EndPaint(m_hwnd, &m_ps);
    }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    PaintScope(PaintScope&&) = delete;
    PaintScope& operator=(PaintScope&&) = delete;
    HDC get() const { return m_ps.hdc; }

  private:
    HWND m_hwnd;
    PAINTSTRUCT m_ps;
};

// The font the control was given with WM_SETFONT, else the system font.
// The window procedure of a control that only draws itself with `paint`: no input, no text, and
// left out of the driver's `show`.
LRESULT DrawnOnlyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, void (*paint)(HWND));

HFONT ControlFont(HWND hwnd);
// The control's text as held by the window.
std::string WindowTextOf(HWND hwnd);
// Sends WM_COMMAND with `code` from control `hwnd` to its parent.
void Notify(HWND hwnd, WORD code);
bool HasStyle(HWND hwnd, DWORD bits);
DWORD StyleOf(HWND hwnd);

// Fills [left, right) x [top, bottom) with a colour.
void Fill(HDC hdc, const RECT& r, COLORREF color);
void Fill(HDC hdc, int left, int top, int right, int bottom, COLORREF color);
// A 3-D edge `width` pixels deep inside `r`: `topLeft` on the top and left, `bottomRight` on the
// bottom and right, corners shared the way a bevel shows them.
void Edge(HDC hdc, const RECT& r, int width, COLORREF topLeft, COLORREF bottomRight);
void Raised(HDC hdc, const RECT& r, int width);
void Sunken(HDC hdc, const RECT& r, int width);
void Frame(HDC hdc, const RECT& r, COLORREF color);
// A dotted rectangle, the keyboard focus mark.
void FocusMark(HDC hdc, const RECT& r);
// A thick diagonal-friendly polyline: `count` points drawn `thickness` pixels wide.
void ThickPolyline(HDC hdc, const POINT* points, int count, int thickness, COLORREF color);
// A filled disc or its rim, crisp, in the square at (left, top) of `diameter` pixels.
void Disc(HDC hdc, int left, int top, int diameter, COLORREF color);
// A 2-pixel sunken white field, the look of edit fields and list boxes.
void SunkenField(HDC hdc, const RECT& r);

}  // namespace platform::controls
