// The drawing layer's state: its objects and device contexts in tables keyed by handle number.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/gdi/cairo_ptr.h"
#include "platform/gdi/font.h"
#include "platform/gdi/surface.h"
#include "platform/win.h"

namespace platform::gdi {

struct Pen {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};
struct Brush {
    COLORREF color = 0;
    bool hollow = false;
};
struct Font {
    FontRequest request;
};
struct Bitmap {
    SurfacePtr image;  // RGB24; none for the 1x1 placeholder a memory DC starts with
    int width = 1;
    int height = 1;
};
using Object = std::variant<Pen, Brush, Font, Bitmap>;

struct Icon {
    std::string name;
    SurfacePtr image;  // premultiplied ARGB32
};

enum class DcKind { Surface, Memory, Printer };

struct PrintState;  // printer.cpp

struct Dc {
    DcKind kind = DcKind::Surface;
    SurfacePtr target;     // what is drawn on: an image, or the printer's PDF once a job runs
    SurfaceSource source;  // a window DC's pixels not made yet: gives the target when needed
    ContextPtr cr;         // user space = logical coordinates
    POINT origin;          // device position of logical (0, 0)
    double scale = 1.0;    // device units per logical unit (points per dot on a printer)
    RECT clip;             // logical coordinates, inside the target
    int dpi = 96;
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;  // memory DCs
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    POINT position;
    bool recording = false;
    std::vector<DrawnItem> drawn;
    std::unique_ptr<PrintState> print;
    const RealFont* crFont = nullptr;  // the font `cr` was last given, so a run of text reuses it

    Dc();
    ~Dc();
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;
};

struct GdiState {
    std::uint32_t nextId = 0x100;  // kept over resets: a handle is never handed out twice
    std::unordered_map<std::uint32_t, Object> objects;
    std::unordered_map<std::uint32_t, bool> deletePending;  // deleted while still selected
    std::unordered_map<std::uint32_t, std::unique_ptr<Dc>> dcs;
    std::unordered_map<std::uint32_t, Icon> icons;
    std::map<std::string, std::uint32_t> iconsByName;
    void (*printSink)(const PrintJob&) = nullptr;
};

GdiState& G();
std::uint32_t NewId();

template <typename Handle>
Handle ToHandle(std::uint32_t id) {
    return reinterpret_cast<Handle>(static_cast<std::uintptr_t>(id));
}
template <typename Handle>
std::uint32_t IdOf(Handle handle) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle));
}

// Stock objects have fixed numbers of their own and are never deleted.
constexpr std::uint32_t kStockBase = 0x40;
constexpr int kStockCount = SYSTEM_FIXED_FONT + 1;
constexpr std::uint32_t kDefaultBitmapId = kStockBase + kStockCount;
bool IsStock(HGDIOBJ object);

// The object behind a handle (stock or created), or null.
const Object* FindObject(HGDIOBJ object);
Dc* FindDc(HDC hdc);
HDC AddDc(std::unique_ptr<Dc> dc);
void RemoveDc(HDC hdc);

// Rebuilds the DC's cairo context on its target with its origin and clip.
void ResetContext(Dc& dc);

// The objects selected into a DC, with the defaults when a selection is gone.
Pen SelectedPen(const Dc& dc);
Brush SelectedBrush(const Dc& dc);
const RealFont& SelectedFont(const Dc& dc);
FontRequest SelectedFontRequest(const Dc& dc);
Brush BrushFrom(HBRUSH brush);  // also takes a system colour number + 1
HGDIOBJ DefaultBitmapHandle();
HGDIOBJ AddObject(Object object);
// Frees an object that DeleteObject was asked to delete once no DC has it selected.
void ReleaseIfDeleted(HGDIOBJ object);

// The context to draw with, or null when the DC has nothing to draw on; notes that the current
// printed page has something on it.
cairo_t* DrawingContext(Dc& dc);
// Gives a deferred DC its target (to draw on, or to read pixels from); false when it has none.
bool Materialize(Dc& dc, bool toRead);
constexpr COLORREF kInvalidColor = 0xFFFFFFFF;

}  // namespace platform::gdi
