/*
 * Works out from a window's style how wide its frame and caption are, paints them, and tells which
 * part of them a point falls on. DecorOf gives the widths; PaintDecor and DecorAt take such a
 * Decor back and get the bar and the system-menu box from the same two helpers, BarOf and
 * SystemMenuBoxOf, so what is drawn and what a click reaches agree. The style is read again on
 * each call and nothing is kept between calls. Coordinates count from the whole window's top left
 * corner, frame included.
 */
#include "platform/backend/sdl/caption_bar.h"

#include <array>

namespace platform::sdl {

namespace {

constexpr int kCaptionBuffer = 256;
// The bar in the system-menu box: its outline's size, inside a box as high as the caption bar.
constexpr int kMenuBarWidth = 13;
constexpr int kMenuBarHeight = 5;

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together, so both must be set: a plain nonzero
// test would give a caption to a window that has just a border.
bool CaptionInStyle(DWORD style) {
    return (style & WS_CAPTION) == WS_CAPTION;
}

// The thicker styles are tested first because a captioned window also carries WS_BORDER. Their
// extra pixel holds the inner, coloured ring that PaintDecor draws when the frame is wider than 1.
int FrameOf(DWORD style) {
    if (style & (WS_THICKFRAME | WS_DLGFRAME)) return GetSystemMetrics(SM_CXBORDER) + 1;
    if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
    return 0;
}

// A DC on the whole window's pixels, released at the end of the scope.
class WholeDC {
  public:
    explicit WholeDC(gdi::Surface& whole)
        : m_hdc(gdi::CreateSurfaceDC(whole, POINT{0, 0},
                                     RECT{0, 0, whole.Width(), whole.Height()})) {}
    ~WholeDC() {
        if (m_hdc) gdi::DestroySurfaceDC(m_hdc);
    }
    // A copy would destroy the same DC a second time.
    WholeDC(const WholeDC&) = delete;
    WholeDC& operator=(const WholeDC&) = delete;
    HDC get() const { return m_hdc; }

  private:
    HDC m_hdc;
};

void Fill(HDC hdc, const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

// Four strips one pixel thick, all inside `r`, since a RECT's right and bottom edges are
// exclusive.
void Ring(HDC hdc, const RECT& r, COLORREF color) {
    Fill(hdc, RECT{r.left, r.top, r.right, r.top + 1}, color);
    Fill(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
    Fill(hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, color);
    Fill(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, color);
}

// The caption bar's own rectangle: under the frame, above the line that closes it.
RECT BarOf(HWND hwnd, const Decor& decor, int width) {
    const int frame = decor.left;
    if (!HasCaption(hwnd)) return RECT{};
    // With a frame of 2 and a caption height of 20, decor.top is 22: the bar takes rows 2 to 20
    // and row 21 is left for the closing line. A decor of zeros gives a bottom of -1, which
    // callers see as no bar.
    return RECT{frame, frame, width - frame, decor.top - 1};
}

// A square as wide as the bar is high, at its left end. Without WS_SYSMENU or without a bar it is
// empty, so no point hits it and PaintDecor skips it.
RECT SystemMenuBoxOf(HWND hwnd, const RECT& bar) {
    if (!(StyleOf(hwnd) & WS_SYSMENU) || bar.bottom <= bar.top) return RECT{};
    return RECT{bar.left, bar.top, bar.left + (bar.bottom - bar.top), bar.bottom};
}

void PaintSystemMenuBox(HDC hdc, const RECT& box) {
    Fill(hdc, box, GetSysColor(COLOR_BTNFACE));
    // This dividing line lies one pixel outside the box, which is why PaintDecor starts the title
    // at box.right + 1.
    Fill(hdc, RECT{box.right, box.top, box.right + 1, box.bottom}, GetSysColor(COLOR_WINDOWFRAME));
    // Centred by halving the spare room: in a box of 19 by 19 the outline starts 3 pixels in and 7
    // down. The shadow is the same outline's bottom and right edges moved one pixel down and
    // right.
    const int x = box.left + (box.right - box.left - kMenuBarWidth) / 2;
    const int y = box.top + (box.bottom - box.top - kMenuBarHeight) / 2;
    const RECT outline{x, y, x + kMenuBarWidth, y + kMenuBarHeight};
    Fill(hdc, RECT{outline.left + 1, outline.bottom, outline.right + 1, outline.bottom + 1},
         GetSysColor(COLOR_BTNSHADOW));
    Fill(hdc, RECT{outline.right, outline.top + 1, outline.right + 1, outline.bottom + 1},
         GetSysColor(COLOR_BTNSHADOW));
    Ring(hdc, outline, GetSysColor(COLOR_WINDOWFRAME));
    Fill(hdc, RECT{outline.left + 1, outline.top + 1, outline.right - 1, outline.bottom - 1},
         GetSysColor(COLOR_BTNHIGHLIGHT));
}

}  // namespace

bool HasCaption(HWND hwnd) {
    return CaptionInStyle(StyleOf(hwnd));
}

Decor DecorOf(HWND hwnd) {
    const DWORD style = StyleOf(hwnd);
    const int frame = FrameOf(style);
    const int caption = CaptionInStyle(style) ? GetSystemMetrics(SM_CYCAPTION) : 0;
    // The caption height is added to the top side alone, and it includes the line under the bar.
    return Decor{frame, frame + caption, frame, frame};
}

DecorPart DecorAt(HWND hwnd, const Decor& decor, POINT point) {
    RECT window{};
    GetWindowRect(hwnd, &window);
    const int width = window.right - window.left;
    const RECT bar = BarOf(hwnd, decor, width);
    const RECT box = SystemMenuBoxOf(hwnd, bar);
    // The box is tested before the caption, which contains it; the other way round it would never
    // be reached.
    if (PtInRect(&box, point)) return DecorPart::SystemMenu;
    // The line under the bar belongs to the caption too: a press there moves the window.
    const RECT caption{bar.left, bar.top, bar.right, bar.bottom + 1};
    // Without a caption this rectangle has gained a row but still has no width, so it catches
    // nothing.
    if (PtInRect(&caption, point)) return DecorPart::Caption;
    if (point.x >= decor.left && point.y >= decor.top && point.x < width - decor.right &&
        point.y < window.bottom - window.top - decor.bottom)
        return DecorPart::Pixels;
    return DecorPart::Frame;
}

void PaintDecor(gdi::Surface& whole, HWND hwnd, const Decor& decor, bool active) {
    const WholeDC dc(whole);
    HDC hdc = dc.get();
    if (!hdc) return;
    const DWORD style = StyleOf(hwnd);
    const int width = whole.Width();
    const int height = whole.Height();
    const COLORREF caption = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    const COLORREF frameLine = GetSysColor(COLOR_WINDOWFRAME);
    if (decor.left > 0) Ring(hdc, RECT{0, 0, width, height}, frameLine);
    if (decor.left > 1) {
        // A sizing frame in the border colour; a dialog's frame in its caption's colour.
        const COLORREF inner = (style & WS_THICKFRAME)
                                   ? GetSysColor(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                   : caption;
        // Drawn one pixel in, so that the outer line stays visible around it.
        Ring(hdc, RECT{1, 1, width - 1, height - 1}, inner);
    }
    const RECT bar = BarOf(hwnd, decor, width);
    if (bar.bottom <= bar.top) return;
    Fill(hdc, bar, caption);
    Fill(hdc, RECT{bar.left, bar.bottom, bar.right, bar.bottom + 1}, frameLine);
    const RECT box = SystemMenuBoxOf(hwnd, bar);
    RECT text = bar;
    if (box.right > box.left) {
        PaintSystemMenuBox(hdc, box);
        text.left = box.right + 1;
    }
    // Starts as zeros, so a window without text draws an empty title. One longer than 255
    // characters is cut to fit with its terminator, which DrawText needs because it is given -1 as
    // the length.
    std::array<char, kCaptionBuffer> title{};
    GetWindowText(hwnd, title.data(), static_cast<int>(title.size()));
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // DT_NOPREFIX shows an ampersand in the title as it is, not as an underline. The text is
    // centred in the room right of the box, not in the whole bar.
    DrawText(hdc, title.data(), -1, &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace platform::sdl
