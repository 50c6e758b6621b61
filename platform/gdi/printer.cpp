// Printer DCs: CreateDC for the "pdf" and "cups" drivers, the printing escapes, and delivery. A job
// is drawn into a work file; only a whole document is renamed into place or handed to CUPS, so a
// cancelled or failed job leaves nothing behind.
#include "platform/gdi/printer.h"

#include <cairo-pdf.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/gdi/print_directory.h"
#include "platform/system/clock.h"
#include "platform/system/codepage.h"
#include "platform/system/print_work_file.h"
#include "platform/system/trace.h"

namespace platform::gdi {

namespace {

constexpr std::string_view kPdfDriver = "pdf";
constexpr std::string_view kCupsDriver = "cups";
constexpr char kSpoolPattern[] = "vog-print-XXXXXX.pdf";
constexpr char kWorkSuffix[] = ".part";
constexpr int kSpoolSuffixLength = 4;  // ".pdf"
constexpr int kWorkSuffixLength = 5;   // ".part"

using SpoolHook = void (*)(SpoolMoment);
SpoolHook& Hook() {
    static SpoolHook hook = nullptr;
    return hook;
}

void Spool(SpoolMoment moment) {
    if (SpoolHook hook = Hook()) hook(moment);
}

double Points(double millimetres) {
    return millimetres / kMillimetresPerInch * kPointsPerInch;
}
int Dots(double millimetres) {
    return static_cast<int>(std::lround(millimetres / kMillimetresPerInch * kPrinterDpi));
}

void DefaultSink(const PrintJob& job) {
    trace::Line("print " + trace::Quote(job.document) + " pages=" + std::to_string(job.pages));
}

// A fresh file made from a mkstemps pattern; empty when none can be made.
std::string MakeFile(std::string pattern, int suffixLength) {
    const int fd = mkstemps(pattern.data(), suffixLength);
    if (fd < 0) return {};
    close(fd);
    return pattern;
}

// A CUPS job is spooled in the temporary directory; a PDF file is written beside its target, so
// that the finished file can be renamed over it in one step.
std::string WorkFile(PrintState& job) {
    if (job.driver == kCupsDriver) {
        std::error_code error;
        std::filesystem::path dir = std::filesystem::temp_directory_path(error);
        if (error) dir = "/tmp";
        return MakeFile((dir / kSpoolPattern).string(), kSpoolSuffixLength);
    }
    const std::filesystem::path target(job.output);
    const std::string base =
        IsDirectoryTarget(job.output) ? "vog-print" : target.filename().string();
    const std::filesystem::path work =
        target.parent_path() / ("." + base + ".XXXXXX" + kWorkSuffix);
    return system::MakePrintWorkFile(work.string(), kWorkSuffixLength, job.workLock);
}

// Flushes a file (or a directory's entries) to the disk.
bool Sync(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file) return false;
    const bool synced = fsync(fileno(file)) == 0;
    std::fclose(file);
    return synced;
}

void SyncDirectoryOf(const std::string& path) {
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    if (dir.empty()) dir = ".";
    Sync(dir.string());
}

// Puts the finished work file where the job goes; the work file is gone afterwards either way.
// `placed` is where the document went.
bool Deliver(const PrintState& job, std::string& placed) {
    placed = job.output;
    if (job.driver == kCupsDriver) {
        const bool sent =
            printers::SubmitPdf(job.output, job.pdfPath, codepage::ToUtf8(job.document));
        std::remove(job.pdfPath.c_str());
        return sent;
    }
    if (IsDirectoryTarget(job.output)) {
        if (!Sync(job.pdfPath)) {
            std::remove(job.pdfPath.c_str());
            return false;
        }
        placed =
            PlaceInDirectory(job.pdfPath, job.output, codepage::ToUtf8(job.document), clock::Now());
        if (placed.empty()) return false;
        SyncDirectoryOf(placed);
        return true;
    }
    if (!Sync(job.pdfPath) || std::rename(job.pdfPath.c_str(), job.output.c_str()) != 0) {
        std::remove(job.pdfPath.c_str());
        return false;
    }
    SyncDirectoryOf(job.output);
    return true;
}

int StartDoc(Dc& dc, std::string document) {
    PrintState& job = *dc.print;
    if (job.started) return SP_ERROR;
    if (job.driver == kCupsDriver && !job.destinationFound) return SP_ERROR;
    if (job.driver == kPdfDriver && !IsDirectoryTarget(job.output)) {
        // Only a plain file (or none) is replaced, never a device, a pipe or a folder; a target
        // ending in "/" is a folder that gets a new file for each job.
        std::error_code error;
        const auto status = std::filesystem::status(job.output, error);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
            return SP_ERROR;
    }
    // What killed jobs to files in this folder left behind.
    if (job.driver == kPdfDriver) DeleteLeftoverWorkFiles(job.output.c_str(), TRUE);
    job.pdfPath = WorkFile(job);
    if (job.pdfPath.empty()) return SP_ERROR;
    SurfacePtr pdf(cairo_pdf_surface_create(job.pdfPath.c_str(), Points(job.paper.widthMm),
                                            Points(job.paper.heightMm)));
    if (cairo_surface_status(pdf.get()) != CAIRO_STATUS_SUCCESS) {
        std::remove(job.pdfPath.c_str());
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
    cairo_show_page(dc->cr.get());
    if (cairo_surface_status(dc->target.get()) != CAIRO_STATUS_SUCCESS) {
        AbandonJob(*dc);
        return SP_ERROR;
    }
    ++dc->print->pages;
    dc->print->pageDrawn = false;
    Spool(SpoolMoment::PageDone);
    // The procedure runs the message loop: the DC may be gone when it returns.
    dc = FindDc(hdc);
    if (!dc || !dc->print || !dc->print->started) return SP_ERROR;
    if (ABORTPROC abort = dc->print->abortProc) {
        const BOOL goOn = abort(hdc, 0);
        dc = FindDc(hdc);
        if (!dc || !dc->print || !dc->print->started) return SP_ERROR;
        if (!goOn) {
            AbandonJob(*dc);
            return SP_APPABORT;
        }
    }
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
    // A job without a page leaves no file and sends nothing.
    std::string placed;
    bool delivered = false;
    if (!written || job.pages == 0) {
        std::remove(job.pdfPath.c_str());
        delivered = written;
    } else {
        delivered = Deliver(job, placed);
    }
    job.workLock.Close();
    Spool(SpoolMoment::JobEnded);
    if (!delivered) return SP_ERROR;
    const PrintJob done{job.document, job.pages, job.driver, job.device, placed};
    (G().printSink ? G().printSink : DefaultSink)(done);
    return 1;
}

std::string EscapeText(int count, LPCSTR input) {
    if (!input) return {};
    return count > 0 ? std::string(input, strnlen(input, static_cast<std::size_t>(count)))
                     : std::string(input);
}

}  // namespace

int PrinterWidth(const PrintState& job) {
    return Dots(job.paper.widthMm) - 2 * kPrinterMargin;
}
int PrinterHeight(const PrintState& job) {
    return Dots(job.paper.heightMm) - 2 * kPrinterMargin;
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
    job.workLock.Close();
    Spool(SpoolMoment::JobEnded);
}

void SetPrintSink(void (*sink)(const PrintJob&)) {
    G().printSink = sink;
}

void SetSpoolHook(void (*hook)(SpoolMoment)) {
    Hook() = hook;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void*) {
    if (!driver || !output || !*output) return nullptr;
    const std::string_view name(driver);
    if (name != kPdfDriver && name != kCupsDriver) return nullptr;
    auto print = std::make_unique<PrintState>();
    print->driver = std::string(name);
    print->device = device ? device : "";
    print->output = output;
    print->paper = platform::printers::LocalePaper();
    if (name == kCupsDriver) {
        const auto destination = platform::printers::FindDestination(print->output);
        print->destinationFound = destination.found;
        if (destination.media) print->paper = *destination.media;
    }
    auto dc = std::make_unique<Dc>();
    dc->kind = DcKind::Printer;
    dc->dpi = kPrinterDpi;
    dc->font = GetStockObject(DEVICE_DEFAULT_FONT);
    dc->scale = kPointsPerInch / kPrinterDpi;
    const int margin = static_cast<int>(std::lround(kPrinterMargin * dc->scale));
    dc->origin = POINT{margin, margin};
    dc->clip = RECT{0, 0, PrinterWidth(*print), PrinterHeight(*print)};
    dc->print = std::move(print);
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
