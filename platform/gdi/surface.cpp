// Pixel surfaces for windows and tests: cairo RGB24 images, owned or wrapping foreign pixels.
// An owned surface keeps its pixel buffer over resizes while it is big enough, and a destroyed
// window's buffer waits for the next window, so that windows do not fault in fresh pages each
// time they appear or change size. A new or resized surface is filled once, with its colour.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/gdi/pixels.h"
#include "platform/gdi/surface_impl.h"

namespace platform::gdi {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr int kBytesPerPixel = 4;
// A buffer that grows takes a quarter more than asked, so that a window growing a little at a
// time does not allocate at every step.
constexpr std::size_t kGrowthSlackDivisor = 4;
// A buffer kept for the next window is at most a screenful; bigger ones are given back.
constexpr std::size_t kMaxSparePixels = std::size_t{1024} * 768;

const cairo_user_data_key_t kPixelsKey{};

// The buffer of the last window surface that was let go, for the next one to take.
std::shared_ptr<PixelBuffer>& Spare() {
    static std::shared_ptr<PixelBuffer> spare;
    return spare;
}

void DropShare(void* share) {
    std::unique_ptr<std::shared_ptr<PixelBuffer>> owned(
        static_cast<std::shared_ptr<PixelBuffer>*>(share));
}

// A buffer of at least `needed` pixels: `current` when no image but the caller's draws on it,
// else the spare, else a new one.
std::shared_ptr<PixelBuffer> BufferFor(std::shared_ptr<PixelBuffer> current, std::size_t needed) {
    if (current && current.use_count() == 1 && current->capacity >= needed) return current;
    std::shared_ptr<PixelBuffer>& spare = Spare();
    if (spare && spare->capacity >= needed) return std::exchange(spare, nullptr);
    const std::size_t capacity = current ? needed + needed / kGrowthSlackDivisor : needed;
    auto fresh = std::make_shared<PixelBuffer>();
    fresh->words = std::make_unique_for_overwrite<std::uint32_t[]>(capacity);
    fresh->capacity = capacity;
    return fresh;
}

// An image on `pixels` that holds a share of them for as long as it lives; null when cairo
// could not take the share.
SurfacePtr ImageOn(const std::shared_ptr<PixelBuffer>& pixels, int width, int height, int stride) {
    SurfacePtr image(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels->words.get()),
                                            CAIRO_FORMAT_RGB24, width, height, stride));
    auto share = std::make_unique<std::shared_ptr<PixelBuffer>>(pixels);
    if (cairo_surface_set_user_data(image.get(), &kPixelsKey, share.get(), DropShare) !=
        CAIRO_STATUS_SUCCESS) {
        return {};
    }
    static_cast<void>(share.release());  // the image owns it now; DropShare frees it
    return image;
}

void FillImage(cairo_surface_t* image, COLORREF color) {
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    if (!data) return;
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const std::uint32_t value = kOpaque | (std::uint32_t{GetRValue(color)} << 16) |
                                (std::uint32_t{GetGValue(color)} << 8) | GetBValue(color);
    // One row pixel by pixel, the others copied from it (a block copy moves many pixels a step).
    std::fill_n(reinterpret_cast<std::uint32_t*>(data), width, value);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * kBytesPerPixel;
    for (int y = 1; y < height; ++y) {
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride, data, rowBytes);
    }
    cairo_surface_mark_dirty(image);
}

// Gives an owned surface a new image of the size (at its scale), filled with `fill`.
void Reimage(Surface::Impl& impl, int width, int height, COLORREF fill) {
    width = std::max(width, 1) * impl.scale;
    height = std::max(height, 1) * impl.scale;
    impl.image.reset();  // lets go of the image's share of the pixels, unless a DC still has it
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    const std::size_t needed =
        static_cast<std::size_t>(stride / kBytesPerPixel) * static_cast<std::size_t>(height);
    impl.pixels = BufferFor(std::move(impl.pixels), needed);
    impl.image = ImageOn(impl.pixels, width, height, stride);
    if (!impl.image) {
        impl.pixels.reset();
        impl.image.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    }
    cairo_surface_set_device_scale(impl.image.get(), impl.scale, impl.scale);
    FillImage(impl.image.get(), fill);
}

}  // namespace

Surface::Surface(int width, int height) : Surface(width, height, kWhite) {}

Surface::Surface(int width, int height, COLORREF fill, int scale)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->scale = std::max(scale, 1);
    Reimage(*m_impl, width, height, fill);
}

Surface::Surface(std::uint8_t* pixels, int deviceWidth, int deviceHeight, int stride, int scale)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->image.reset(cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_RGB24, deviceWidth,
                                                            deviceHeight, stride));
    m_impl->owned = false;
    m_impl->scale = std::max(scale, 1);
    cairo_surface_set_device_scale(m_impl->image.get(), m_impl->scale, m_impl->scale);
}

Surface::~Surface() = default;

int Surface::Width() const {
    return cairo_image_surface_get_width(m_impl->image.get()) / m_impl->scale;
}
int Surface::Height() const {
    return cairo_image_surface_get_height(m_impl->image.get()) / m_impl->scale;
}
int Surface::Scale() const {
    return m_impl->scale;
}

void Surface::Resize(int width, int height, COLORREF fill) {
    if (!m_impl->owned) return;
    Reimage(*m_impl, width, height, fill);
}

COLORREF Surface::Pixel(int x, int y) const {
    return ReadPixel(m_impl->image.get(), x, y);
}

void Surface::Fill(COLORREF color) {
    FillImage(m_impl->image.get(), color);
}

void Surface::Blit(const Surface& source, int x, int y) {
    ContextPtr cr(cairo_create(m_impl->image.get()));
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr.get(), source.m_impl->image.get(), x, y);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr.get(), x, y, source.Width(), source.Height());
    cairo_fill(cr.get());
}

bool Surface::WritePng(const std::string& path) const {
    cairo_surface_flush(m_impl->image.get());
    return cairo_surface_write_to_png(m_impl->image.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void Surface::Flush() {
    cairo_surface_flush(m_impl->image.get());
}

void RecycleSurface(std::unique_ptr<Surface> surface) {
    if (!surface) return;
    Surface::Impl& impl = surface->impl();
    if (!impl.owned) return;
    impl.image.reset();
    std::shared_ptr<PixelBuffer> pixels = std::move(impl.pixels);
    // Pixels a DC still draws on stay with that DC's image.
    if (!pixels || pixels.use_count() != 1 || pixels->capacity > kMaxSparePixels) return;
    std::shared_ptr<PixelBuffer>& spare = Spare();
    if (!spare || spare->capacity < pixels->capacity) spare = std::move(pixels);
}

}  // namespace platform::gdi
