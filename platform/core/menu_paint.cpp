/*
 * Draws a popup's face into its surface, and one highlighted entry over a menu bar already drawn.
 * Both painters open a SurfaceDC, return without drawing if that fails, and place everything by
 * the rectangles and column widths of the menu layout. Pens and brushes live only for the shape
 * they draw.
 */
#include "platform/core/menu_paint.h"

namespace platform::core {

namespace {

constexpr int kCheckSize = 7;                 // the check mark's width
constexpr int kArrowSize = kPopupArrowWidth;  // half the height of a submenu's arrow, its width

// A DC on a whole surface that puts back what it selected.
class SurfaceDC {
  public:
    explicit SurfaceDC(gdi::Surface& surface)
        : m_hdc(gdi::CreateSurfaceDC(surface, POINT{0, 0},
                                     RECT{0, 0, surface.Width(), surface.Height()})) {
        // A null DC stays null; the destructor and the painters test for it.
        if (!m_hdc) return;
        m_oldFont = SelectObject(m_hdc, GetStockObject(SYSTEM_FONT));
        SetBkMode(m_hdc, TRANSPARENT);
    }
    ~SurfaceDC() {
        if (!m_hdc) return;
        // The old font goes back in while the DC still exists.
        SelectObject(m_hdc, m_oldFont);
        gdi::DestroySurfaceDC(m_hdc);
    }
    SurfaceDC(const SurfaceDC&) = delete;
    SurfaceDC& operator=(const SurfaceDC&) = delete;
    HDC get() const { return m_hdc; }

  private:
    HDC m_hdc = nullptr;
    HGDIOBJ m_oldFont = nullptr;
};

void Fill(HDC hdc, const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
}

void Line(HDC hdc, int x0, int y0, int x1, int y1) {
    // LineTo leaves out its end point, so the callers give ends one pixel beyond the last one
    // drawn.
    MoveTo(hdc, x0, y0);
    LineTo(hdc, x1, y1);
}

void DrawCheck(HDC hdc, const RECT& item, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(hdc, pen);
    // The mark is centred in the check column: (18 - 7) / 2 = 5 pixels from the item's left edge.
    const int x = item.left + (kPopupCheckColumn - kCheckSize) / 2;
    const int y = (item.top + item.bottom) / 2;
    // Two strokes, doubled for weight: down-right, then up-right.
    for (int dy = 0; dy < 2; ++dy) {
        Line(hdc, x, y - 1 + dy, x + 3, y + 2 + dy);
        // This stroke starts on the point the first one left out, so the two join without a gap.
        Line(hdc, x + 3, y + 2 + dy, x + kCheckSize + 1, y - 4 + dy);
    }
    // A pen must be out of the DC before it is deleted.
    SelectObject(hdc, old);
    DeleteObject(pen);
}

void DrawArrow(HDC hdc, const RECT& item, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(hdc, pen);
    const int x = item.right - kPopupArrowMargin - kArrowSize;
    const int y = (item.top + item.bottom) / 2;
    // One vertical line per column, shrinking to a tip on the right: with size 4 they are 7, 5, 3
    // and 1 pixels high, centred on y.
    for (int k = 0; k < kArrowSize; ++k)
        Line(hdc, x + k, y - kArrowSize + 1 + k, x + k, y + kArrowSize - k);
    SelectObject(hdc, old);
    DeleteObject(pen);
}

void DrawSeparator(HDC hdc, const RECT& item) {
    // A dark line directly above a light one looks like a groove; it stops one pixel short of the
    // item at both ends.
    const int y = (item.top + item.bottom) / 2;
    Fill(hdc, RECT{item.left + 1, y - 1, item.right - 1, y}, GetSysColor(COLOR_BTNSHADOW));
    Fill(hdc, RECT{item.left + 1, y, item.right - 1, y + 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
}

}  // namespace

void PaintPopup(gdi::Surface& surface, const PopupLayout& layout, int selected) {
    SurfaceDC dc(surface);
    HDC hdc = dc.get();
    if (!hdc) return;
    const RECT all{0, 0, surface.Width(), surface.Height()};
    // The background covers the whole surface, so nothing of an earlier selection remains. The
    // frame fits in the one-pixel border that the layout keeps free of items.
    Fill(hdc, all, GetSysColor(COLOR_MENU));
    FrameRect(hdc, &all, GetStockObject(BLACK_BRUSH));
    for (std::size_t i = 0; i < layout.entries.size(); ++i) {
        const MenuEntry& e = layout.entries[i];
        if (e.IsSeparator()) {
            DrawSeparator(hdc, e.rect);
            continue;
        }
        const bool isSelected = static_cast<int>(i) == selected;
        COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
        if (isSelected) {
            Fill(hdc, e.rect, GetSysColor(COLOR_HIGHLIGHT));
            text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        // This comes after the highlight colour, so a grayed item keeps grey text even while
        // selected.
        if (e.IsGrayed()) text = GetSysColor(COLOR_GRAYTEXT);
        SetTextColor(hdc, text);
        RECT label{e.rect.left + kPopupCheckColumn, e.rect.top, e.rect.right - kPopupArrowColumn,
                   e.rect.bottom};
        DrawText(hdc, e.label.c_str(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (!e.shortcut.empty()) {
            // The shortcut shares the label's rectangle but is aligned right; the popup's width
            // includes the gap between them. DT_NOPREFIX shows an "&" in it as it stands.
            DrawText(hdc, e.shortcut.c_str(), -1, &label,
                     DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
        }
        if (e.flags & MF_CHECKED) DrawCheck(hdc, e.rect, text);
        if (e.popup) DrawArrow(hdc, e.rect, text);
    }
}

void PaintBarHighlight(gdi::Surface& windowSurface, const MenuEntry& entry) {
    SurfaceDC dc(windowSurface);
    HDC hdc = dc.get();
    if (!hdc) return;
    // DrawText takes a rectangle it may write to, so it gets a copy.
    RECT r = entry.rect;
    Fill(hdc, r, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(entry.IsGrayed() ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT));
    // The label and shortcut were split at the tab; the bar shows the text whole, so they are
    // joined again.
    const std::string text =
        entry.shortcut.empty() ? entry.label : entry.label + "\t" + entry.shortcut;
    DrawText(hdc, text.c_str(), -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
}

}  // namespace platform::core
