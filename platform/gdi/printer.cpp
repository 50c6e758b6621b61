// Printer DCs: CreateDC for the "pdf" and "cups" drivers, the printing escapes, the print sink.
#include "platform/gdi/printer.h"

#include <cairo-pdf.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/system/codepage.h"
#include "platform/system/trace.h"

namespace platform::gdi {

namespace {

constexpr std::string_view kPdfDriver = "pdf";
constexpr std::string_view kCupsDriver = "cups";
constexpr char kSpoolPattern[] = "vog-print-XXXXXX.pdf";
constexpr int kSpoolSuffixLength = 4;  // ".pdf"

double PageWidthPoints() {
    return kA4WidthMm / kMillimetresPerInch * kPointsPerInch;
}
double PageHeightPoints() {
    return kA4HeightMm / kMillimetresPerInch * kPointsPerInch;
}
int Dots(double millimetres) {
    return static_cast<int>(std::lround(millimetres / kMillimetresPerInch * kPrinterDpi));
}

void DefaultSink(const PrintJob& job) {
    trace::Line("print " + trace::Quote(job.document) + " pages=" + std::to_string(job.pages));
    // Nothing sends a spooled file on from here, so it is not left behind.
    if (job.driver == kCupsDriver) {
        std::error_code ignored;
        std::filesystem::remove(job.pdfPath, ignored);
    }
}

// A fresh file for a spooled job; empty when none can be made.
std::string SpoolFile() {
    std::error_code error;
    std::filesystem::path dir = std::filesystem::temp_directory_path(error);
    if (error) dir = "/tmp";
    std::string path = (dir / kSpoolPattern).string();
    const int fd = mkstemps(path.data(), kSpoolSuffixLength);
    if (fd < 0) return {};
    close(fd);
    return path;
}

int StartDoc(Dc& dc, std::string document) {
    PrintState& job = *dc.print;
    if (job.started) return SP_ERROR;
    job.temporaryFile = job.driver == kCupsDriver;
    job.pdfPath = job.temporaryFile ? SpoolFile() : job.output;
    if (job.pdfPath.empty()) return SP_ERROR;
    SurfacePtr pdf(
        cairo_pdf_surface_create(job.pdfPath.c_str(), PageWidthPoints(), PageHeightPoints()));
    if (cairo_surface_status(pdf.get()) != CAIRO_STATUS_SUCCESS) {
        if (job.temporaryFile) std::remove(job.pdfPath.c_str());
        return SP_ERROR;
    }
    cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_TITLE,
                                   codepage::ToUtf8(document).c_str());
    dc.target = std::move(pdf);
    ResetContext(dc);
    job.started = true;
    job.pageDrawn = false;
    job.pages = 0;
    job.document = std::move(document);
    return 1;
}

int NewFrame(HDC hdc) {
    Dc* dc = FindDc(hdc);
    if (!dc->print->started) return SP_ERROR;
    if (ABORTPROC abort = dc->print->abortProc) {
        const BOOL goOn = abort(hdc, 0);
        // The procedure runs the message loop: the DC may be gone when it returns.
        dc = FindDc(hdc);
        if (!dc || !dc->print || !dc->print->started) return SP_ERROR;
        if (!goOn) {
            AbandonJob(*dc);
            return SP_ERROR;
        }
    }
    cairo_show_page(dc->cr.get());
    if (cairo_surface_status(dc->target.get()) != CAIRO_STATUS_SUCCESS) {
        AbandonJob(*dc);
        return SP_ERROR;
    }
    ++dc->print->pages;
    dc->print->pageDrawn = false;
    return 1;
}

int EndDoc(Dc& dc) {
    PrintState& job = *dc.print;
    if (!job.started) return SP_ERROR;
    // A page drawn on but never ended comes out as the last page.
    if (job.pageDrawn) ++job.pages;
    dc.cr.reset();
    cairo_surface_finish(dc.target.get());
    const bool written = cairo_surface_status(dc.target.get()) == CAIRO_STATUS_SUCCESS;
    dc.target.reset();
    job.started = false;
    if (!written) {
        std::remove(job.pdfPath.c_str());
        return SP_ERROR;
    }
    PrintJob done{job.document, job.pages, job.driver, job.device, job.output, job.pdfPath};
    (G().printSink ? G().printSink : DefaultSink)(done);
    return 1;
}

std::string EscapeText(int count, LPCSTR input) {
    if (!input) return {};
    return count > 0 ? std::string(input, strnlen(input, static_cast<std::size_t>(count)))
                     : std::string(input);
}

}  // namespace

int PrinterWidth() {
    return Dots(kA4WidthMm) - 2 * kPrinterMargin;
}
int PrinterHeight() {
    return Dots(kA4HeightMm) - 2 * kPrinterMargin;
}

void AbandonJob(Dc& dc) {
    PrintState& job = *dc.print;
    if (!job.started) return;
    dc.cr.reset();
    if (dc.target) cairo_surface_finish(dc.target.get());
    dc.target.reset();
    job.started = false;
    // A cut-off document is not left where it could pass for a printed one.
    std::remove(job.pdfPath.c_str());
}

void SetPrintSink(void (*sink)(const PrintJob&)) {
    G().printSink = sink;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void*) {
    if (!driver) return nullptr;
    const std::string_view name(driver);
    if (name != kPdfDriver && name != kCupsDriver) return nullptr;
    if (name == kPdfDriver && (!output || !*output)) return nullptr;
    auto dc = std::make_unique<Dc>();
    dc->kind = DcKind::Printer;
    dc->dpi = kPrinterDpi;
    dc->font = GetStockObject(DEVICE_DEFAULT_FONT);
    dc->scale = kPointsPerInch / kPrinterDpi;
    const int margin = static_cast<int>(std::lround(kPrinterMargin * dc->scale));
    dc->origin = POINT{margin, margin};
    dc->clip = RECT{0, 0, PrinterWidth(), PrinterHeight()};
    dc->print = std::make_unique<PrintState>();
    dc->print->driver = std::string(name);
    dc->print->device = device ? device : "";
    dc->print->output = output ? output : "";
    return AddDc(std::move(dc));
}

int Escape(HDC hdc, int escape, int count, LPCSTR input, void*) {
    Dc* dc = FindDc(hdc);
    if (!dc || !dc->print) return 0;
    switch (escape) {
        case STARTDOC:
            return StartDoc(*dc, EscapeText(count, input));
        case NEWFRAME:
            return NewFrame(hdc);
        case ENDDOC:
            return EndDoc(*dc);
        case ABORTDOC:
            if (!dc->print->started) return SP_ERROR;
            AbandonJob(*dc);
            return 1;
        case SETABORTPROC:
            dc->print->abortProc =
                reinterpret_cast<ABORTPROC>(reinterpret_cast<std::uintptr_t>(input));
            return 1;
        default:
            return 0;
    }
}
