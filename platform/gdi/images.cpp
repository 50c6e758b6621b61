// Icons and bitmaps from the resource registry: loading, DrawIcon, and BitBlt from memory DCs.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gdi/pixels.h"
#include "platform/gdi/text.h"
#include "platform/resource/resource.h"

namespace platform::gdi {

namespace {

// Turns registry images into cairo surfaces and copies surfaces onto DCs. A loader looks the name
// up, has the pixels converted into a surface, and stores that surface in the process-wide state
// under an id which the returned handle carries. The drawing calls resolve their handles again,
// and a failed lookup returns FALSE before anything is drawn. Icons keep their alpha in
// premultiplied form, while bitmaps are made opaque.
constexpr int kIconSize = 32;
constexpr char kApplicationIconName[] = "IDI_APPLICATION";
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kIconFrame = kOpaque;
constexpr std::uint32_t kIconFace = kOpaque | 0xFFFFFFu;
constexpr std::uint32_t kIconCaption = kOpaque | 0x000080u;
// Counted from the frame's top row: rows 2 to 8 fall under the limit, and the frame takes row 2,
// so six blue rows show.
constexpr int kIconCaptionRows = 7;

// An integer resource becomes its decimal text, so number 5 is looked up as "5"; the pointer must
// not be read as a string in that case.
std::string ResourceName(LPCSTR name) {
    if (IS_INTRESOURCE(name)) return std::to_string(reinterpret_cast<std::uintptr_t>(name));
    return name;
}

// A plain window picture for the standard application icon.
resource::ImageTemplate ApplicationIcon() {
    resource::ImageTemplate image;
    image.name = kApplicationIconName;
    image.isIcon = true;
    image.width = image.height = kIconSize;
    // Zero is fully transparent, which leaves a two-pixel clear border around the picture drawn in
    // rows and columns 2 to 29.
    image.pixels.assign(static_cast<std::size_t>(kIconSize) * kIconSize, 0);
    for (int y = 2; y < kIconSize - 2; ++y) {
        for (int x = 2; x < kIconSize - 2; ++x) {
            const bool frame = x == 2 || y == 2 || x == kIconSize - 3 || y == kIconSize - 3;
            image.pixels[y * kIconSize + x] = frame                      ? kIconFrame
                                              : y < 2 + kIconCaptionRows ? kIconCaption
                                                                         : kIconFace;
        }
    }
    return image;
}

// Cairo's ARGB32 format expects colour already multiplied by alpha. Adding 127 rounds the division
// to nearest: with alpha 128, a channel of 255 becomes (32640 + 127) / 255 = 128, so 0x80FF0000
// turns into 0x80800000.
std::uint32_t Premultiply(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    auto channel = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) |
           channel(argb & 0xFF);
}

// Needs a positive width and height, which both loaders check first. The pixels are copied, so the
// surface doesn't depend on the template afterwards.
SurfacePtr ImageOf(const resource::ImageTemplate& image, bool withAlpha) {
    SurfacePtr surface(cairo_image_surface_create(
        withAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, image.width, image.height));
    // Cairo requires a flush before its pixel memory is touched directly and a mark-dirty
    // afterwards; otherwise it may work from stale contents.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    // The stride is in bytes and may exceed width * 4, so rows are located through it and not by
    // counting pixels.
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < image.height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * image.width + x;
            // A pixel list shorter than the image is padded with 0: transparent in an icon, black
            // in a bitmap.
            const std::uint32_t argb = at < image.pixels.size() ? image.pixels[at] : 0;
            row[x] = withAlpha ? Premultiply(argb) : (argb | kOpaque);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

const Icon* FindIcon(HICON icon) {
    auto it = G().icons.find(IdOf(icon));
    return it == G().icons.end() ? nullptr : &it->second;
}

}  // namespace

std::string IconName(HICON icon) {
    const Icon* found = FindIcon(icon);
    return found ? found->name : std::string();
}

}  // namespace platform::gdi

using namespace platform::gdi;

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
    if (!name) return nullptr;
    const bool builtIn = !instance && name == IDI_APPLICATION;
    // Resource names match regardless of case.
    std::string key = builtIn ? kApplicationIconName : ResourceName(name);
    // The cast to unsigned char matters because toupper is undefined for negative values, which
    // bytes above 127 are where char is signed.
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // One handle per icon for the whole run, as for shared resources.
    if (auto it = G().iconsByName.find(key); it != G().iconsByName.end()) {
        return ToHandle<HICON>(it->second);
    }
    // Declared outside the branch because `image` may point to it until the surface has been made.
    platform::resource::ImageTemplate application;
    const platform::resource::ImageTemplate* image = nullptr;
    if (builtIn) {
        application = ApplicationIcon();
        image = &application;
    } else {
        image = platform::resource::FindImage(ResourceName(name));
    }
    // A failure isn't remembered, so a later call with the same name searches the registry again.
    if (!image || image->width <= 0 || image->height <= 0) return nullptr;
    const std::uint32_t id = NewId();
    G().icons.emplace(id, Icon{image->name, ImageOf(*image, true)});
    G().iconsByName.emplace(key, id);
    return ToHandle<HICON>(id);
}

// Loaded icons are shared for the run; destroying one leaves it usable.
BOOL DestroyIcon(HICON icon) {
    return FindIcon(icon) ? TRUE : FALSE;
}

// Unlike icons, each successful call makes a new surface and a new object, even for a name loaded
// before.
HBITMAP LoadBitmap(HINSTANCE, LPCSTR name) {
    if (!name) return nullptr;
    const platform::resource::ImageTemplate* image =
        platform::resource::FindImage(ResourceName(name));
    if (!image || image->width <= 0 || image->height <= 0) return nullptr;
    return AddObject(Bitmap{ImageOf(*image, false), image->width, image->height});
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    Dc* dc = FindDc(hdc);
    const Icon* found = FindIcon(icon);
    if (!dc || !found) return FALSE;
    if (cairo_t* cr = DrawingContext(*dc)) {
        cairo_surface_t* image = found->image.get();
        cairo_save(cr);
        // The offset puts the icon's top left pixel at (x, y), and the rectangle below limits the
        // fill to the icon's own size.
        cairo_set_source_surface(cr, image, x, y);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, x, y, cairo_image_surface_get_width(image),
                        cairo_image_surface_get_height(image));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Recorded even when there was no drawing context, so the list of drawn items doesn't depend
    // on a surface being available.
    Record(*dc, DrawnItem::Kind::Icon, found->name, 0);
    return TRUE;
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop) {
    Dc* to = FindDc(dest);
    Dc* from = FindDc(src);
    if (!to || !from || rop != SRCCOPY) return FALSE;
    // Only image surfaces can be a source; a DC that draws into a PDF is refused here.
    if (!Materialize(*from, true) ||
        cairo_surface_get_type(from->target.get()) != CAIRO_SURFACE_TYPE_IMAGE) {
        return FALSE;
    }
    cairo_t* cr = DrawingContext(*to);
    // An empty area, or a destination without a context, counts as success with nothing copied.
    if (!cr || width <= 0 || height <= 0) return TRUE;
    const int deviceX = sx + from->origin.x;
    const int deviceY = sy + from->origin.y;
    SurfacePtr source = ShareSurface(from->target.get());
    if (from->target.get() == to->target.get()) {
        // Copying within one surface: take the source part out first, at the surface's scale.
        double scale = 1;
        cairo_surface_get_device_scale(from->target.get(), &scale, &scale);
        const int factor = std::max(1, static_cast<int>(scale));
        // At scale 2, a 100 x 50 area gets 200 x 100 pixels; the device scale set next keeps it
        // addressed as 100 x 50, so no detail is lost on the way.
        source.reset(
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, width * factor, height * factor));
        cairo_surface_set_device_scale(source.get(), factor, factor);
        ContextPtr copy(cairo_create(source.get()));
        // The negative offset moves the wanted part to (0, 0) of the temporary surface.
        cairo_set_source_surface(copy.get(), from->target.get(), -deviceX, -deviceY);
        cairo_set_operator(copy.get(), CAIRO_OPERATOR_SOURCE);
        cairo_paint(copy.get());
    }
    const bool copied = source.get() != from->target.get();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // A temporary copy starts at the wanted part, so it goes straight to (x, y). Otherwise the
    // whole surface is shifted: with x = 10 and deviceX = 30 the offset is -20, which brings
    // source column 30 to column 10.
    cairo_set_source_surface(cr, source.get(), copied ? x : x - deviceX, copied ? y : y - deviceY);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
    cairo_restore(cr);
    return TRUE;
}
