// Pens, brushes, fonts and bitmaps: the object table, the stock objects and selection into DCs.
#include <array>
#include <cstring>
#include <optional>

#include "platform/gdi/state.h"

namespace platform::gdi {

namespace {

// Keeps pens, brushes, fonts and bitmaps behind handles and tracks their selection into DCs.
// Handles in the stock range resolve to built-in objects, while AddObject puts the others in
// G().objects; FindObject resolves both. Drawing code reads a DC's choice through the Selected
// functions, which fall back to a default when the handle does not fit. DeleteObject marks an
// object as pending, and ReleaseIfDeleted erases it once no DC holds it, so code that replaces a
// selection must call that afterwards.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// An index without a case yields no object, which GetStockObject reports as null.
std::optional<Object> MakeStock(int index) {
    switch (index) {
        case WHITE_BRUSH:
            return Brush{kWhite, false};
        case LTGRAY_BRUSH:
            return Brush{RGB(192, 192, 192), false};
        case GRAY_BRUSH:
            return Brush{RGB(128, 128, 128), false};
        case DKGRAY_BRUSH:
            return Brush{RGB(64, 64, 64), false};
        case BLACK_BRUSH:
            return Brush{kBlack, false};
        case NULL_BRUSH:
            return Brush{kBlack, true};
        case WHITE_PEN:
            return Pen{PS_SOLID, 1, kWhite};
        case BLACK_PEN:
            return Pen{PS_SOLID, 1, kBlack};
        case NULL_PEN:
            return Pen{PS_NULL, 1, kBlack};
        case OEM_FIXED_FONT:
        case ANSI_FIXED_FONT:
        case ANSI_VAR_FONT:
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT:
        case SYSTEM_FIXED_FONT:
            return Font{StockFontRequest(index, false)};
        default:
            return std::nullopt;
    }
}

// Built once, on first use, and never changed, so FindObject can hand out pointers into it.
const std::array<std::optional<Object>, kStockCount>& StockObjects() {
    static const auto stock = [] {
        std::array<std::optional<Object>, kStockCount> objects;
        for (int i = 0; i < kStockCount; ++i) objects[i] = MakeStock(i);
        return objects;
    }();
    return stock;
}

HGDIOBJ Stock(int index) {
    return ToHandle<HGDIOBJ>(kStockBase + static_cast<std::uint32_t>(index));
}

bool SelectedAnywhere(HGDIOBJ object) {
    for (const auto& [id, dc] : G().dcs) {
        if (dc->pen == object || dc->brush == object || dc->font == object ||
            dc->bitmap == object) {
            return true;
        }
    }
    return false;
}

// The slot must change before the release check; otherwise SelectedAnywhere would still find the
// old object in this DC and a pending one would stay.
HGDIOBJ Swap(HGDIOBJ& slot, HGDIOBJ object) {
    HGDIOBJ previous = slot;
    slot = object;
    ReleaseIfDeleted(previous);
    return previous;
}

}  // namespace

// Does nothing unless the object is marked for deletion and no DC holds it, so it may be called
// after any change of selection.
void ReleaseIfDeleted(HGDIOBJ object) {
    const std::uint32_t id = IdOf(object);
    if (!G().deletePending.contains(id) || SelectedAnywhere(object)) return;
    G().deletePending.erase(id);
    G().objects.erase(id);
}

// The range runs through kDefaultBitmapId, so the default bitmap also counts as stock and
// DeleteObject leaves it alone.
bool IsStock(HGDIOBJ object) {
    const std::uint32_t id = IdOf(object);
    return id >= kStockBase && id <= kDefaultBitmapId;
}

const Object* FindObject(HGDIOBJ object) {
    const std::uint32_t id = IdOf(object);
    if (id == kDefaultBitmapId) {
        static const Object placeholder{Bitmap{}};  // what a memory DC starts with
        return &placeholder;
    }
    if (id >= kStockBase && id < kStockBase + kStockCount) {
        const auto& stock = StockObjects()[id - kStockBase];
        return stock ? &*stock : nullptr;
    }
    auto it = G().objects.find(id);
    return it == G().objects.end() ? nullptr : &it->second;
}

Pen SelectedPen(const Dc& dc) {
    if (const Object* o = FindObject(dc.pen); o && std::holds_alternative<Pen>(*o)) {
        return std::get<Pen>(*o);
    }
    return Pen{};
}

Brush SelectedBrush(const Dc& dc) {
    if (const Object* o = FindObject(dc.brush); o && std::holds_alternative<Brush>(*o)) {
        return std::get<Brush>(*o);
    }
    return Brush{kWhite, false};
}

// Stock fonts are requested afresh from their index, because the stored stock object was made for
// a non-printer DC and a printer is asked for separately.
FontRequest SelectedFontRequest(const Dc& dc) {
    const bool printer = dc.kind == DcKind::Printer;
    if (IsStock(dc.font)) {
        return StockFontRequest(static_cast<int>(IdOf(dc.font) - kStockBase), printer);
    }
    if (const Object* o = FindObject(dc.font); o && std::holds_alternative<Font>(*o)) {
        return std::get<Font>(*o).request;
    }
    return StockFontRequest(printer ? DEVICE_DEFAULT_FONT : SYSTEM_FONT, printer);
}

const RealFont& SelectedFont(const Dc& dc) {
    return Realize(SelectedFontRequest(dc), dc.dpi);
}

Brush BrushFrom(HBRUSH brush) {
    const std::uint32_t id = IdOf(brush);
    constexpr std::uint32_t kLastSystemColour = COLOR_BTNHIGHLIGHT + 1;
    // A brush handle may be a system colour index plus one: handle value 6 gives GetSysColor(5).
    // This test comes first, so an object whose id fell in this range would be taken for a colour.
    if (id >= 1 && id <= kLastSystemColour)
        return Brush{GetSysColor(static_cast<int>(id) - 1), false};
    if (const Object* o = FindObject(brush); o && std::holds_alternative<Brush>(*o)) {
        return std::get<Brush>(*o);
    }
    // An unknown handle, or one of another kind, becomes a hollow brush, and callers that check
    // for it then fill nothing.
    return Brush{kBlack, true};
}

HGDIOBJ DefaultBitmapHandle() {
    return ToHandle<HGDIOBJ>(kDefaultBitmapId);
}

HGDIOBJ AddObject(Object object) {
    const std::uint32_t id = NewId();
    G().objects.emplace(id, std::move(object));
    return ToHandle<HGDIOBJ>(id);
}

}  // namespace platform::gdi

using namespace platform::gdi;

HGDIOBJ GetStockObject(int index) {
    // The range test must come first, as it guards the array access after it.
    if (index < 0 || index >= kStockCount || !StockObjects()[index]) return nullptr;
    return Stock(index);
}

HPEN CreatePen(int style, int width, COLORREF color) {
    // Widths of zero or less become 1, which Rectangle relies on for its border; the colour keeps
    // its low 24 bits.
    return AddObject(Pen{style, width < 1 ? 1 : width, color & 0xFFFFFF});
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return AddObject(Brush{color & 0xFFFFFF, false});
}

HFONT CreateFontIndirect(const LOGFONT* lf) {
    if (!lf) return nullptr;
    return AddObject(Font{RequestFromLogfont(*lf)});
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    Dc* dc = FindDc(hdc);
    const Object* o = FindObject(object);
    // An object waiting for deletion cannot be selected again, so its remaining uses can only
    // decrease.
    if (!dc || !o || G().deletePending.contains(IdOf(object))) return nullptr;
    if (std::holds_alternative<Pen>(*o)) return Swap(dc->pen, object);
    if (std::holds_alternative<Brush>(*o)) return Swap(dc->brush, object);
    if (std::holds_alternative<Font>(*o)) return Swap(dc->font, object);
    // A bitmap goes into a memory DC only, and becomes what it draws on.
    if (dc->kind != DcKind::Memory) return nullptr;
    const auto& bitmap = std::get<Bitmap>(*o);
    HGDIOBJ previous = dc->bitmap;
    dc->bitmap = object;
    // The default bitmap has no image, so selecting it leaves the DC without a target surface.
    dc->target = bitmap.image ? ShareSurface(bitmap.image.get()) : SurfacePtr();
    dc->clip = RECT{0, 0, bitmap.width, bitmap.height};
    // Comes after the new target is set, so that drawing does not go on with a context made for
    // the old one.
    ResetContext(*dc);
    // The DC's bitmap slot already holds the new handle here, so a pending old bitmap can go if no
    // other DC has it.
    ReleaseIfDeleted(previous);
    return previous;
}

// Stock objects report success and stay. A handle that is unknown or already pending gives FALSE,
// so deleting twice fails the second time.
BOOL DeleteObject(HGDIOBJ object) {
    if (IsStock(object)) return TRUE;
    const std::uint32_t id = IdOf(object);
    if (!G().objects.contains(id) || G().deletePending.contains(id)) return FALSE;
    // Still selected somewhere: it goes when its last DC lets it go.
    G().deletePending[id] = true;
    // An object selected nowhere is erased at once.
    ReleaseIfDeleted(object);
    return TRUE;
}

// Returns the number of bytes written, or 0. A buffer that is too small receives nothing rather
// than a part, and pens and brushes are not described.
int GetObject(HGDIOBJ object, int size, void* out) {
    const Object* o = FindObject(object);
    if (!o || !out) return 0;
    if (const Bitmap* bitmap = std::get_if<Bitmap>(o)) {
        BITMAP bm;
        bm.bmWidth = bitmap->width;
        bm.bmHeight = bitmap->height;
        // Pixels are reported as 32 bits whatever the bitmap came from, so a width of 10 gives 40
        // bytes a row.
        bm.bmWidthBytes = bitmap->width * 4;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = 32;
        if (size < static_cast<int>(sizeof bm)) return 0;
        std::memcpy(out, &bm, sizeof bm);
        return sizeof bm;
    }
    if (const Font* font = std::get_if<Font>(o)) {
        if (size < static_cast<int>(sizeof(LOGFONT))) return 0;
        std::memcpy(out, &font->request.logfont, sizeof(LOGFONT));
        return sizeof(LOGFONT);
    }
    return 0;
}
