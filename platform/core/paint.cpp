// Painting: update regions, BeginPaint/EndPaint, window DCs, and the menu bar we draw ourselves.
#include <algorithm>
#include <vector>

#include "platform/core/handles.h"
#include "platform/core/state.h"
#include "platform/core/windows.h"

using namespace platform::core;

namespace platform::core {

namespace {

RECT Intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top) return RECT{};
    return r;
}

// The part of the surface a window's client area may draw on: its client rectangle clipped by
// every ancestor's client rectangle.
RECT VisibleClientInSurface(HWND hwnd) {
    const POINT origin = ClientOriginInSurface(hwnd);
    const SIZE size = ClientSize(Get(hwnd));
    RECT clip{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
    for (HWND p = Get(hwnd).parent; p; p = Get(p).parent) {
        const POINT po = ClientOriginInSurface(p);
        const SIZE ps = ClientSize(Get(p));
        clip = Intersect(clip, RECT{po.x, po.y, po.x + ps.cx, po.y + ps.cy});
    }
    return clip;
}

// Whether all of a window's client area waits for a paint that erases it first: whatever a DC
// drew there now would be covered by that paint.
bool AwaitsWholeErasingPaint(HWND hwnd) {
    const Window* w = Find(hwnd);
    if (!w || !w->update || !w->updateErase) return false;
    const SIZE size = ClientSize(*w);
    const RECT& r = *w->update;
    return r.left <= 0 && r.top <= 0 && r.right >= size.cx && r.bottom >= size.cy;
}

// A window's pixels are made when a DC on it first draws or reads, not when it is taken (a DC
// taken to measure text makes none). Until they are made nothing of the window was ever painted,
// so a drawing that its coming paint covers is dropped and makes none either.
gdi::Surface* PixelsToDrawOn(HWND topLevel, HWND hwnd, bool toRead) {
    Window* top = Find(topLevel);
    if (!top) return nullptr;
    if (!top->surface && !toRead && AwaitsWholeErasingPaint(hwnd)) return nullptr;
    return SurfaceOf(*top);
}

HDC MakeDC(HWND hwnd, const RECT* clientClip) {
    const HWND topLevel = TopLevelOf(hwnd);
    Window* top = Find(topLevel);
    if (!top) return nullptr;
    const POINT origin = ClientOriginInSurface(hwnd);
    RECT clip = VisibleClientInSurface(hwnd);
    if (clientClip) {
        RECT c = *clientClip;
        OffsetRect(&c, origin.x, origin.y);
        clip = Intersect(clip, c);
    }
    if (top->surface) return gdi::CreateSurfaceDC(*top->surface, origin, clip);
    return gdi::CreateDeferredSurfaceDC(
        [topLevel, hwnd](bool toRead) { return PixelsToDrawOn(topLevel, hwnd, toRead); },
        SurfaceSize(*top), origin, clip);
}

void MarkDirty(HWND hwnd) {
    if (Window* top = Find(TopLevelOf(hwnd))) MarkSurfaceDirty(*top);
}

bool IsMainFace(HWND hwnd) {
    return hwnd == S().mainWindow;
}

constexpr int kMenuItemPadding = 12;  // pixels around an item's text on the bar (6 each side)

// Where each item of a menu bar sits, in rows of `rowHeight` pixels. Items flow left to right and
// wrap to a new row when the next one does not fit. Items flagged MF_HELP and every item after
// them form a group that stands at the right end of its row; a group that does not fit beside
// the other items starts a row of its own.
std::vector<RECT> LayOutMenuBar(const Menu& menu, HDC hdc, int width, int rowHeight) {
    const std::size_t count = menu.items.size();
    std::size_t helpFrom = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (menu.items[i].flags & MF_HELP) {
            helpFrom = i;
            break;
        }
    }
    std::vector<int> widths(count, 0);
    int helpWidth = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const MenuItem& item = menu.items[i];
        if (item.flags & MF_SEPARATOR) continue;
        // Measured as drawn: a prefix "&" takes no room, "&&" shows as one "&".
        RECT shown{0, 0, 0, 0};
        DrawText(hdc, item.text.c_str(), -1, &shown, DT_CALCRECT | DT_SINGLELINE);
        widths[i] = static_cast<int>(shown.right - shown.left) + kMenuItemPadding;
        if (i >= helpFrom) helpWidth += widths[i];
    }
    std::vector<RECT> rects(count);
    int x = 0;
    int row = 0;
    auto place = [&](std::size_t i) {
        if (x > 0 && widths[i] > 0 && x + widths[i] > width) {
            ++row;
            x = 0;
        }
        rects[i] = RECT{x, row * rowHeight, x + widths[i], (row + 1) * rowHeight - 1};
        x += widths[i];
    };
    for (std::size_t i = 0; i < helpFrom; ++i) place(i);
    if (helpFrom == count) return rects;
    if (x > 0 && x + helpWidth > width) {
        ++row;
        x = 0;
    }
    const int groupRow = row;
    for (std::size_t i = helpFrom; i < count; ++i) place(i);
    // A group that kept to one row moves to its right end.
    if (row == groupRow && x < width) {
        const int shift = width - x;
        for (std::size_t i = helpFrom; i < count; ++i) OffsetRect(&rects[i], shift, 0);
    }
    return rects;
}

int RowsOf(const std::vector<RECT>& rects, int rowHeight) {
    int rows = 1;
    for (const RECT& r : rects) rows = std::max(rows, static_cast<int>(r.top / rowHeight) + 1);
    return rows;
}

std::vector<RECT> LayOutWindowBar(const Menu& menu, int width) {
    HDC hdc = GetDC(nullptr);
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    auto rects = LayOutMenuBar(menu, hdc, width, GetSystemMetrics(SM_CYMENU));
    ReleaseDC(nullptr, hdc);
    return rects;
}

void PaintMenuBarInto(Window& w) {
    const int height = MenuHeight(w);
    gdi::Surface* surface = height ? SurfaceOf(w) : nullptr;
    if (!surface) return;
    const int width = surface->Width();
    HDC hdc = gdi::CreateSurfaceDC(*surface, POINT{0, 0}, RECT{0, 0, width, height});
    if (!hdc) return;
    RECT bar{0, 0, width, height};
    HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_MENU));
    FillRect(hdc, &bar, brush);
    DeleteObject(brush);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(hdc, pen);
    MoveTo(hdc, 0, height - 1);
    LineTo(hdc, width, height - 1);
    SelectObject(hdc, oldPen);
    DeleteObject(pen);
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);
    if (Menu* menu = FindMenu(w.menu)) {
        const std::vector<RECT> rects =
            LayOutMenuBar(*menu, hdc, width, GetSystemMetrics(SM_CYMENU));
        for (std::size_t i = 0; i < menu->items.size(); ++i) {
            const MenuItem& item = menu->items[i];
            if (item.flags & MF_SEPARATOR) continue;
            RECT r = rects[i];
            SetTextColor(hdc,
                         GetSysColor((item.flags & MF_GRAYED) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
            DrawText(hdc, item.text.c_str(), -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        }
    }
    gdi::DestroySurfaceDC(hdc);
    MarkSurfaceDirty(w);
}

}  // namespace

std::vector<RECT> MenuBarItemRects(HWND topLevel) {
    Window* w = Find(topLevel);
    Menu* menu = (w && !w->parent) ? FindMenu(w->menu) : nullptr;
    if (!menu) return {};
    // Laid out at the width the pixels have or will have; asking makes none.
    return LayOutWindowBar(*menu, SurfaceSize(*w).cx);
}

bool FitMenuRows(Window& w) {
    Menu* menu = (!w.parent && w.menu) ? FindMenu(w.menu) : nullptr;
    const int rows =
        menu ? RowsOf(LayOutWindowBar(*menu, ClientSize(w).cx), GetSystemMetrics(SM_CYMENU)) : 1;
    if (rows == w.menuRows) return false;
    // The frame grows or shrinks with the bar; the client area keeps its size.
    if (!w.parent) w.rect.bottom += (rows - w.menuRows) * GetSystemMetrics(SM_CYMENU);
    w.menuRows = rows;
    return true;
}

void AddUpdate(Window& w, const RECT& clientRect, bool erase) {
    const SIZE size = ClientSize(w);
    const RECT r = Intersect(clientRect, RECT{0, 0, size.cx, size.cy});
    if (r.right <= r.left) return;
    if (w.update) {
        UnionRect(&*w.update, &*w.update, &r);
    } else {
        w.update = r;
    }
    w.updateErase = w.updateErase || erase;
    S().needsPaint.insert(w.id);
    // Children drawn over by the parent's paint are painted again after it.
    for (HWND c : w.children) {
        Window* child = Find(c);
        if (!child || !child->visible) continue;
        RECT overlap = Intersect(r, child->rect);
        if (overlap.right <= overlap.left) continue;
        OffsetRect(&overlap, -child->rect.left - FrameWidth(*child),
                   -child->rect.top - FrameWidth(*child));
        AddUpdate(*child, overlap, true);
    }
}

void PaintNow(HWND topLevel) {
    for (int guard = 0; guard < 10000; ++guard) {
        std::optional<HWND> next;
        int bestDepth = 1 << 30;
        for (std::uint32_t id : S().needsPaint) {
            HWND hwnd = ToHandle<HWND>(id);
            if (TopLevelOf(hwnd) != topLevel || !ShownOnScreen(hwnd)) continue;
            int depth = 0;
            for (Window* w = Find(hwnd); w && w->parent; w = Find(w->parent)) ++depth;
            if (depth < bestDepth) {
                next = hwnd;
                bestDepth = depth;
            }
        }
        if (!next) break;
        SendMessage(*next, WM_PAINT, 0, 0);
        if (Window* w = Find(*next); w && w->update) {
            // A procedure that ignored WM_PAINT: validate it so we do not spin.
            w->update.reset();
            S().needsPaint.erase(w->id);
        }
    }
    if (Window* w = Find(topLevel); w && SurfaceOf(*w)) {
        PaintStaleMenuBar(*w);
        w->surface->Flush();
    }
}

void MarkSurfaceDirty(Window& top) {
    top.surfaceDirty = true;
    S().anySurfaceDirty = true;
}

void InvalidateMenuBar(Window& w) {
    if (w.parent) return;
    w.menuBarStale = true;
    if (MenuHeight(w) && w.surface) MarkSurfaceDirty(w);
}

void PaintStaleMenuBar(Window& w) {
    if (!w.menuBarStale) return;
    w.menuBarStale = false;
    PaintMenuBarInto(w);
}

}  // namespace platform::core

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    Window* w = Find(hwnd);
    if (!w || !ps) return nullptr;
    const SIZE size = ClientSize(*w);
    RECT update = w->update.value_or(RECT{0, 0, 0, 0});
    const bool erase = w->updateErase;
    w->update.reset();
    w->updateErase = false;
    S().needsPaint.erase(w->id);
    const bool whole =
        update.left <= 0 && update.top <= 0 && update.right >= size.cx && update.bottom >= size.cy;
    HDC hdc = MakeDC(hwnd, &update);
    ps->hdc = hdc;
    ps->rcPaint = update;
    ps->fErase = FALSE;
    if (!hdc) return nullptr;
    if (erase) {
        ps->fErase =
            SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
    }
    if (IsMainFace(hwnd) && whole) platform::gdi::StartRecording(hdc);
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps || !ps->hdc) return FALSE;
    if (Window* w = Find(hwnd); w && IsMainFace(hwnd)) {
        auto items = platform::gdi::StopRecording(ps->hdc);
        if (!items.empty()) w->lastFullPaint = std::move(items);
    }
    platform::gdi::DestroySurfaceDC(ps->hdc);
    MarkDirty(hwnd);
    return TRUE;
}

HDC GetDC(HWND hwnd) {
    if (!hwnd) {
        // The screen: a scratch surface good for measuring text.
        static platform::gdi::Surface screen(64, 64);
        return platform::gdi::CreateSurfaceDC(screen, POINT{0, 0}, RECT{0, 0, 64, 64});
    }
    if (!Find(hwnd)) return nullptr;
    return MakeDC(hwnd, nullptr);
}

int ReleaseDC(HWND hwnd, HDC hdc) {
    if (!hdc) return 0;
    platform::gdi::DestroySurfaceDC(hdc);
    if (hwnd) MarkDirty(hwnd);
    return 1;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd) {
        for (HWND top : S().topLevels) InvalidateRect(top, nullptr, erase);
        return TRUE;
    }
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    const SIZE size = ClientSize(*w);
    AddUpdate(*w, rect ? *rect : RECT{0, 0, size.cx, size.cy}, erase != 0);
    return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT*) {
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    w->update.reset();
    S().needsPaint.erase(w->id);
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    if (w->update && ShownOnScreen(hwnd)) SendMessage(hwnd, WM_PAINT, 0, 0);
    for (HWND c : std::vector<HWND>(w->children)) {
        if (Find(c)) UpdateWindow(c);
    }
    return TRUE;
}
