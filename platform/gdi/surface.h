// What the window manager and the automation driver need from the drawing layer: pixel surfaces
// for windows, device contexts onto them, recording of what owner-drawn items drew, PNG output.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win.h"

namespace platform::gdi {

// A 32-bit RGB image (cairo's RGB24 layout, which is also SDL's RGB888): owned, or wrapping
// pixels that belong to someone else (a window surface of the interactive backend). At a scale
// above 1 each of its pixels is `scale` x `scale` device pixels: sizes, coordinates and drawing
// stay in its own pixels, and cairo draws text and lines at the finer resolution.
class Surface {
  public:
    Surface(int width, int height);  // white
    Surface(int width, int height, COLORREF fill, int scale = 1);
    // Wraps device pixels (`deviceWidth` x `deviceHeight`), does not own them.
    Surface(std::uint8_t* pixels, int deviceWidth, int deviceHeight, int stride, int scale = 1);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const;
    int Height() const;
    int Scale() const;
    // Drops the contents and takes a new size, filled with `fill` (owned surfaces only).
    void Resize(int width, int height, COLORREF fill);
    // RGB(r, g, b) (of the top-left device pixel at a scale); 0 outside the surface.
    COLORREF Pixel(int x, int y) const;
    void Fill(COLORREF color);
    // Copies `source` with its top-left corner at (x, y), clipped to this surface; device pixel
    // for device pixel when both have the same scale.
    void Blit(const Surface& source, int x, int y);
    bool WritePng(const std::string& path) const;  // the device pixels
    void Flush();  // finishes pending drawing before the pixels are read or uploaded

    struct Impl;
    Impl& impl() { return *m_impl; }
    const Impl& impl() const { return *m_impl; }

  private:
    std::unique_ptr<Impl> m_impl;
};

// Destroys a window's surface; its pixels, when no DC still draws on them, are kept for the
// next surface to be made.
void RecycleSurface(std::unique_ptr<Surface> surface);

// A device context that draws into `surface` with (0, 0) at `origin` and clipped to `clip`
// (both in surface pixels). Released with ReleaseDC/EndPaint/DeleteDC like any other DC.
HDC CreateSurfaceDC(Surface& surface, POINT origin, RECT clip);
// The same on pixels that may not be made yet: a DC taken to measure text makes none. `source`
// gives the surface when the DC first draws (`toRead` false) or reads pixels (`toRead` true),
// or none, and the DC then draws nothing; `size` is what the surface's size will be.
using SurfaceSource = std::function<Surface*(bool toRead)>;
HDC CreateDeferredSurfaceDC(SurfaceSource source, SIZE size, POINT origin, RECT clip);
void DestroySurfaceDC(HDC hdc);

// What a DC drew while recording: its texts (with their colour) and icons, in drawing order.
struct DrawnItem {
    enum class Kind { Text, Icon };
    Kind kind = Kind::Text;
    std::string text;  // Windows-1252; for an icon, its resource name
    COLORREF color = 0;
};
void StartRecording(HDC hdc);
std::vector<DrawnItem> StopRecording(HDC hdc);

// The name an icon was loaded under ("BIRTHDAY"), empty for an unknown handle.
std::string IconName(HICON icon);

// Called with each print job once it was delivered (the PDF in place, or taken by CUPS); the
// default writes the transcript line `print "DOCUMENT" pages=N`.
struct PrintJob {
    std::string document;
    int pages = 0;
    std::string driver;  // "pdf" or "cups"
    std::string device;
    std::string output;  // the PDF path for "pdf", the destination for "cups"
};
void SetPrintSink(void (*sink)(const PrintJob&));

// The moments of a print job at which the one waiting for the printer could act: each page handed
// to the printer (before the abort procedure runs) and the end of the job, delivered or not. The
// automation driver listens; the hook outlives ResetGdiState.
enum class SpoolMoment { PageDone, JobEnded };
void SetSpoolHook(void (*hook)(SpoolMoment));

void ResetGdiState();  // deletes every object and DC, for tests

}  // namespace platform::gdi
