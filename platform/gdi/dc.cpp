// Device contexts: the table, surface DCs for the window manager, state setters, recording.
#include <algorithm>
#include <utility>

#include "platform/gdi/printer.h"
#include "platform/gdi/state.h"
#include "platform/gdi/surface_impl.h"

namespace platform::gdi {

namespace {

constexpr int kScreenDpi = 96;
// What a DC on the screen reports as its size; the window manager's surfaces are smaller.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

}  // namespace

// The stock pen, brush and font stand in from the start, so a DC has these handles before anything
// is selected into it.
Dc::Dc()
    : pen(GetStockObject(BLACK_PEN)),
      brush(GetStockObject(WHITE_BRUSH)),
      font(GetStockObject(SYSTEM_FONT)) {}

// Runs for DeleteDC and for the table being cleared in ResetGdiState alike, so a print job still
// attached is given up however its DC goes.
Dc::~Dc() {
    if (print) AbandonJob(*this);
}

GdiState& G() {
    static GdiState state;
    return state;
}

std::uint32_t NewId() {
    return G().nextId++;
}

// Gives null for a handle that is not in the table. The pointer is borrowed and dies with RemoveDc
// or ResetGdiState.
Dc* FindDc(HDC hdc) {
    auto it = G().dcs.find(IdOf(hdc));
    return it == G().dcs.end() ? nullptr : it->second.get();
}

// The context is built here from the DC's target, origin, scale and clip, so a caller sets those
// first. Without a target the DC is still added, with no context.
HDC AddDc(std::unique_ptr<Dc> dc) {
    const std::uint32_t id = NewId();
    ResetContext(*dc);
    G().dcs.emplace(id, std::move(dc));
    return ToHandle<HDC>(id);
}

// The DC leaves the table first but lives to the end of the function, so its four handles can
// still be read while the table no longer lists it.
void RemoveDc(HDC hdc) {
    auto it = G().dcs.find(IdOf(hdc));
    if (it == G().dcs.end()) return;
    std::unique_ptr<Dc> dc = std::move(it->second);
    G().dcs.erase(it);
    for (HGDIOBJ object : {dc->pen, dc->brush, dc->font, dc->bitmap}) ReleaseIfDeleted(object);
}

// Call it again after changing target, origin, scale or clip, since the context copies them. The
// clip is cut after translating and scaling, so it is in the DC's own units: origin (10,20), scale
// 2 and clip {0,0,30,40} cover device pixels 10 to 70 across and 20 to 100 down.
void ResetContext(Dc& dc) {
    dc.cr.reset();
    dc.crFont = nullptr;
    if (!dc.target) return;
    dc.cr.reset(cairo_create(dc.target.get()));
    cairo_t* cr = dc.cr.get();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_translate(cr, dc.origin.x, dc.origin.y);
    cairo_scale(cr, dc.scale, dc.scale);
    const RECT& c = dc.clip;
    cairo_rectangle(cr, c.left, c.top, std::max(0, c.right - c.left),
                    std::max(0, c.bottom - c.top));
    cairo_clip(cr);
}

// Gives a deferred DC its pixels on first need. If the source yields nothing it is kept, so a
// later call asks again; after success it is dropped.
bool Materialize(Dc& dc, bool toRead) {
    if (dc.target) return true;
    if (!dc.source) return false;
    Surface* surface = dc.source(toRead);
    if (!surface) return false;
    dc.source = nullptr;
    dc.target = ShareSurface(surface->impl().image.get());
    // The clip was cut to the size the surface was to have; it is cut again to the one it has.
    const RECT bounds{-dc.origin.x, -dc.origin.y, surface->Width() - dc.origin.x,
                      surface->Height() - dc.origin.y};
    // With origin (10,20) and a 100x50 surface the bounds are {-10,-20,90,30}, so a clip of
    // {0,0,200,200} becomes {0,0,90,30}.
    IntersectRect(&dc.clip, &dc.clip, &bounds);
    ResetContext(dc);
    return true;
}

cairo_t* DrawingContext(Dc& dc) {
    if (!dc.cr) Materialize(dc, false);
    if (!dc.cr) return nullptr;
    // Asking for the context already counts as drawing on the page.
    if (dc.print) dc.print->pageDrawn = true;
    return dc.cr.get();
}

namespace {

// A DC on a surface of `size`, before its pixels are given to it.
std::unique_ptr<Dc> SurfaceDc(SIZE size, POINT origin, RECT clip) {
    auto dc = std::make_unique<Dc>();
    dc->kind = DcKind::Surface;
    dc->origin = origin;
    const RECT bounds{0, 0, size.cx, size.cy};
    // The clip arrives in surface coordinates and is cut before it is moved: size 100x50, origin
    // (10,20) and clip {0,0,200,30} give {0,0,100,30}, then {-10,-20,90,10}.
    IntersectRect(&clip, &clip, &bounds);
    OffsetRect(&clip, -origin.x, -origin.y);
    dc->clip = clip;
    dc->dpi = kScreenDpi;
    return dc;
}

}  // namespace

HDC CreateSurfaceDC(Surface& surface, POINT origin, RECT clip) {
    auto dc = SurfaceDc(SIZE{surface.Width(), surface.Height()}, origin, clip);
    dc->target = ShareSurface(surface.impl().image.get());
    return AddDc(std::move(dc));
}

// The source is not called here; the size alone is enough to cut the clip, and Materialize
// corrects it later.
HDC CreateDeferredSurfaceDC(SurfaceSource source, SIZE size, POINT origin, RECT clip) {
    auto dc = SurfaceDc(size, origin, clip);
    dc->source = std::move(source);
    return AddDc(std::move(dc));
}

void DestroySurfaceDC(HDC hdc) {
    RemoveDc(hdc);
}

void StartRecording(HDC hdc) {
    if (Dc* dc = FindDc(hdc)) {
        dc->recording = true;
        dc->drawn.clear();
    }
}

std::vector<DrawnItem> StopRecording(HDC hdc) {
    Dc* dc = FindDc(hdc);
    if (!dc) return {};
    dc->recording = false;
    // Moves the list out, so the caller owns the items.
    return std::move(dc->drawn);
}

// The DCs go first, because destroying one may abandon a print job while the objects and sink are
// still there. nextId keeps counting, so handles from before the reset do not match new DCs.
void ResetGdiState() {
    GdiState& g = G();
    g.dcs.clear();
    g.objects.clear();
    g.deletePending.clear();
    g.icons.clear();
    g.iconsByName.clear();
    g.printSink = nullptr;
    ResetFonts();
}

}  // namespace platform::gdi

using namespace platform::gdi;

BOOL DeleteDC(HDC hdc) {
    if (!FindDc(hdc)) return FALSE;
    RemoveDc(hdc);
    return TRUE;
}

HDC CreateCompatibleDC(HDC) {
    auto dc = std::make_unique<Dc>();
    // The DC has no target yet, so AddDc leaves it without a context; the clip matches a single
    // pixel.
    dc->kind = DcKind::Memory;
    dc->bitmap = DefaultBitmapHandle();
    dc->clip = RECT{0, 0, 1, 1};
    return AddDc(std::move(dc));
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    Dc* dc = FindDc(hdc);
    if (!dc) return kInvalidColor;
    // Keeps the low 24 bits and returns the colour replaced: 0x01FF8040 is stored as 0xFF8040.
    return std::exchange(dc->textColor, color & 0xFFFFFF);
}

COLORREF GetTextColor(HDC hdc) {
    Dc* dc = FindDc(hdc);
    return dc ? dc->textColor : kInvalidColor;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
    Dc* dc = FindDc(hdc);
    if (!dc) return kInvalidColor;
    return std::exchange(dc->bkColor, color & 0xFFFFFF);
}

int SetBkMode(HDC hdc, int mode) {
    Dc* dc = FindDc(hdc);
    // An unknown mode returns 0 and leaves the current one in place.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(dc->bkMode, mode);
}

int GetDeviceCaps(HDC hdc, int index) {
    Dc* dc = FindDc(hdc);
    if (!dc) return 0;
    // A DC of the printer kind must have its print job set, since the size queries below
    // dereference it.
    const bool printer = dc->kind == DcKind::Printer;
    switch (index) {
        case HORZRES:
            return printer ? PrinterWidth(*dc->print) : kScreenWidth;
        case VERTRES:
            return printer ? PrinterHeight(*dc->print) : kScreenHeight;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return dc->dpi;
        default:
            return 0;
    }
}
