/*
 * Prints the collected report lines through Escape calls, and holds the entry parsing, page
 * arithmetic and error texts that the job rests on. PrintReport gets a device context from
 * GetPrinter, sizes the pages with LayOutPages, opens the cancel box, then sends SETABORTPROC,
 * STARTDOC, a NEWFRAME after each page and ENDDOC, in that order. The cancel box and the abort
 * procedure reach the page loop only through the shared Job() state, which is cleared at the start
 * of a job. The lines must be collected beforehand; they are read here but not freed.
 */
#include "print/print_job.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "calendar/regional.h"
#include "common/options.h"
#include "common/program_state.h"
#include "common/shared_texts.h"
#include "print/cancel_box.h"
#include "print/print_lines.h"
#include "support/custom_controls.h"

namespace print {

namespace {

constexpr char kWindowsSection[] = "windows";
constexpr char kDeviceKey[] = "device";
// Fallback for GetProfileString. Its parts are all empty, so SplitDeviceEntry gives nothing and
// GetPrinter shows the no-printer box.
constexpr char kNoDevice[] = ",,,";
// Room for a whole file path: a path cut short would print to the wrong file.
constexpr DWORD kDeviceEntrySize = 4096;

using shared_texts::kCaption;
constexpr const char* kPrintCaption = shared_texts::kShortCaption;
constexpr char kCannotCreate[] =
    "Unable To Create Functions For Printer\r\nMaybe You're Out Of Memory";
constexpr char kCancelled[] = "You Cancelled The Printing";
constexpr char kNoPrinter[] =
    "No Printer Is Set Up\r\nAdd A Printer To CUPS, Or Name A PDF File In win.ini:\r\n"
    "[windows] device=PDF,pdf,/path/to/file.pdf";
constexpr char kPageTooSmall[] = "The Printer's Page Has No Room For The Report's Lines";
constexpr int kNotReportedBit = 0x4000;
// Compared exactly as written, so the driver part must be in lower case to count as a PDF file.
constexpr std::string_view kPdfDriver = "pdf";
constexpr char kNotPlainFile[] = "The Printer File Is Not A Plain File:\r\n";
constexpr char kNotFullPath[] = "The Printer File Must Be A Full Path:\r\n";

// Ordered by code: -1 is the first text, -5 the last. A text added or moved here changes what
// EscapeErrorText returns.
constexpr std::array<std::string_view, 5> kEscapeErrors = {
    "General Printer Error", "Printer Canceled From Program", "Printer Canceled From Print Manager",
    "Printer Out Of Disk Space", "Printer Out Of Memory Space"};

// Owns the device context, so each return from PrintReport deletes it once. It may hold null, when
// GetPrinter found nothing to print on. Copying and moving are deleted because two owners would
// delete the same handle twice.
class PrinterDc {
  public:
    explicit PrinterDc(HDC dc) : handle(dc) {}
    ~PrinterDc() {
        if (handle) DeleteDC(handle);
    }
    PrinterDc(const PrinterDc&) = delete;
    PrinterDc& operator=(const PrinterDc&) = delete;
    PrinterDc(PrinterDc&&) = delete;
    PrinterDc& operator=(PrinterDc&&) = delete;
    HDC Get() const { return handle; }

  private:
    HDC handle;
};

// A printer file is named by its full path (never one that depends on the current directory)
// and is a plain file or none yet: a device, a pipe or a folder in its place is never replaced.
// The box to show, or none when the file can be written.
std::optional<std::string> PrinterFileProblem(const PrinterName& name) {
    if (name.driver != kPdfDriver || name.port.ends_with('/')) return std::nullopt;
    if (!name.port.starts_with('/')) return kNotFullPath + name.port;
    const char* path = name.port.c_str();
    // GetFileAttributes also succeeds for a folder or a device. A path that has attributes but
    // fails FileExists is refused, while a path with no attributes is a new file and passes.
    if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES && !FileExists(path))
        return kNotPlainFile + name.port;
    return std::nullopt;
}

// The printer win.ini names (or, without one, the CUPS default destination); with none at all
// the user is told how to set one up.
HDC GetPrinter(HWND owner) {
    std::string entry(kDeviceEntrySize, '\0');
    const DWORD length =
        GetProfileString(kWindowsSection, kDeviceKey, kNoDevice, entry.data(), kDeviceEntrySize);
    entry.resize(length);
    const auto name = SplitDeviceEntry(entry);
    if (!name) {
        CCLMessageBox(owner, kNoPrinter, kPrintCaption, MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }
    // Checked before CreateDC, so a refused path never reaches the driver.
    if (const auto problem = PrinterFileProblem(*name)) {
        CCLMessageBox(owner, problem->c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    return CreateDC(name->driver.c_str(), name->device.c_str(), name->port.c_str(), nullptr);
}

// Silent for a code that EscapeErrorText has no text for.
void ReportEscapeError(HWND owner, int code) {
    if (const auto text = EscapeErrorText(code)) {
        const std::string message(*text);
        CCLMessageBox(owner, message.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
    }
}

// Draws one page: the four header lines, then up to `body` lines from the list's cursor.
void DrawPage(HDC dc, int lineHeight, int body, const std::string& heading,
              const std::string& columnHeader) {
    // A null entry stands for a blank line. The array's size is the same constant LayOutPages
    // subtracts, so header and body together fill the page exactly.
    const std::array<const std::string*, kPageHeaderLines> header = {&heading, nullptr,
                                                                     &columnHeader, nullptr};
    int line = 0;
    for (const std::string* text : header) {
        const std::string_view shown = text ? std::string_view(*text) : kBlankLine;
        TextOut(dc, 0, line * lineHeight, shown.data(), static_cast<int>(shown.size()));
        ++line;
    }
    for (int i = 0; i < body; ++i) {
        // The list's cursor carries over from page to page, so each call goes on where the last
        // page stopped. Null means the list has ended, which leaves the last page short.
        const char* text = NextPrintLine();
        if (!text) break;
        TextOut(dc, 0, line * lineHeight, text, static_cast<int>(std::string_view(text).size()));
        ++line;
    }
}

}  // namespace

// "PDF,pdf,/tmp/my file.pdf" splits into "PDF", "pdf" and "/tmp/my file.pdf". Blanks around the
// port are trimmed but those inside it stay. For ",,," every part is empty and the result is
// nothing.
std::optional<PrinterName> SplitDeviceEntry(std::string_view entry) {
    PrinterName name;
    const std::size_t firstComma = entry.find(',');
    if (firstComma == std::string_view::npos) return std::nullopt;
    name.device = std::string(entry.substr(0, firstComma));
    std::string_view rest = entry.substr(firstComma + 1);
    const std::size_t driverEnd = rest.find_first_of(", ");
    if (driverEnd == std::string_view::npos) return std::nullopt;
    name.driver = std::string(rest.substr(0, driverEnd));
    rest = rest.substr(driverEnd + 1);
    rest = rest.substr(0, rest.find(','));
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    name.port = std::string(rest);
    if (name.device.empty() || name.driver.empty() || name.port.empty()) return std::nullopt;
    return name;
}

std::optional<std::string> NamedPrinterFile() {
    // The keys first: reading a missing or empty device entry asks CUPS for its default.
    std::string keys(kDeviceEntrySize, '\0');
    // With a null key GetProfileString returns the section's key names, each ended by a zero.
    keys.resize(GetProfileString(kWindowsSection, nullptr, "", keys.data(), kDeviceEntrySize));
    bool named = false;
    for (std::size_t at = 0; at < keys.size() && !named;) {
        // The last name may have no zero after it, so the end is capped at the size. The step to
        // end + 1 then ends the loop.
        const std::size_t end = std::min(keys.find('\0', at), keys.size());
        std::string key = keys.substr(at, end - at);
        std::ranges::transform(key, key.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // The name was lowered first, so "Device" in win.ini matches too.
        named = key == kDeviceKey;
        at = end + 1;
    }
    if (!named) return std::nullopt;
    std::string entry(kDeviceEntrySize, '\0');
    entry.resize(
        GetProfileString(kWindowsSection, kDeviceKey, kNoDevice, entry.data(), kDeviceEntrySize));
    const auto name = SplitDeviceEntry(entry);
    if (!name || name->driver != kPdfDriver || !name->port.starts_with('/')) return std::nullopt;
    return name->port;
}

// The division rounds up so a part-filled page counts. With 60 page lines and 130 lines, 56 are
// left for the body and (130 + 55) / 56 gives 3 pages: 56, 56 and 18 lines. No lines give 0 pages.
// A page of 4 lines or fewer leaves bodyLines below 1, which PrintReport must refuse.
PageLayout LayOutPages(int pageLines, int lines) {
    PageLayout layout;
    layout.bodyLines = pageLines - kPageHeaderLines;
    if (layout.bodyLines < 1) return layout;
    layout.pages = (lines + layout.bodyLines - 1) / layout.bodyLines;
    return layout;
}

std::optional<std::string_view> EscapeErrorText(int code) {
    // Small negative codes have this bit set in two's complement, so -1 to -5 pass; 0 does not.
    // Code -3 reads index 2, "Printer Canceled From Print Manager".
    if (code >= 1 || (code & kNotReportedBit) == 0) return std::nullopt;
    if (code < -static_cast<int>(kEscapeErrors.size())) return std::nullopt;
    if (code > -1) return std::nullopt;
    return kEscapeErrors[static_cast<std::size_t>(-code - 1)];
}

void PrintReport(HWND owner, const ReportRow& row) {
    const PrinterDc printer(GetPrinter(owner));
    if (!printer.Get()) return;
    HDC dc = printer.Get();
    const std::string document(row.document);

    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    const int lineHeight = tm.tmHeight + tm.tmExternalLeading;
    // A line height of 0 would divide by zero. It gives 0 page lines instead, which ends in the
    // page-too-small box.
    const int pageLines = lineHeight > 0 ? GetDeviceCaps(dc, VERTRES) / lineHeight : 0;
    const PageLayout layout = LayOutPages(pageLines, PrintLineCount());
    if (layout.bodyLines < 1) {
        // The header alone would not fit: no page could show a line of the report.
        CCLMessageBox(owner, kPageTooSmall, kCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }

    // From here on, every way out must enable the owner again and run finish.
    EnableWindow(owner, FALSE);
    PrintJobState& job = Job();
    job.cancelled = false;
    job.failed = false;
    job.owner = owner;
    const FARPROC boxInstance = MakeProcInstance(AsFarProc(PRINTDLGPROC), Program().instance);
    const FARPROC abortInstance = MakeProcInstance(AsFarProc(PRINTERABORTPROC), Program().instance);
    job.box = CCLCreateDialog(Program().instance, kCancelBoxTemplate, owner,
                              FromFarProc<DLGPROC>(boxInstance));
    const auto finish = [&] {
        if (boxInstance) FreeProcInstance(boxInstance);
        if (abortInstance) FreeProcInstance(abortInstance);
        InvalidateRect(owner, nullptr, TRUE);
        UpdateWindow(owner);
    };
    // Clears job.box with the window, so the shared state keeps no handle to a destroyed box.
    const auto closeBox = [&] {
        if (job.box) DestroyWindow(job.box);
        job.box = nullptr;
        EnableWindow(owner, TRUE);
    };
    // Both clean-up steps skip what is null, so they also serve when only some of the three were
    // created.
    if (!job.box || !boxInstance || !abortInstance) {
        CCLMessageBox(owner, kCannotCreate, kPrintCaption, MB_OK | MB_ICONSTOP);
        closeBox();
        finish();
        return;
    }
    SetDlgItemText(job.box, DLG_PRINTERBOX_DOCUMENT, document.c_str());
    SetWindowText(job.box, kCaption);
    // Set before STARTDOC, so the abort procedure is in place for the whole document. The function
    // pointer goes through an integer because Escape takes a data pointer.
    int code =
        Escape(dc, SETABORTPROC, 0,
               reinterpret_cast<LPCSTR>(reinterpret_cast<std::uintptr_t>(abortInstance)), nullptr);
    if (code <= 0) {
        ReportEscapeError(owner, code);
        closeBox();
        finish();
        return;
    }

    code = Escape(dc, STARTDOC, static_cast<int>(document.size()), document.c_str(), nullptr);
    if (code <= 0) {
        job.failed = true;
    } else {
        const std::string heading = PageHeading(row.title);
        const RegionalSettings& regional = Regional();
        const std::string columnHeader =
            PageColumnHeader(row.columns, regional.Order(), regional.dateSeparator);
        // Text on paper: nothing under it needs covering.
        SetBkMode(dc, TRANSPARENT);
        // AddPrintLine never sets the cursor. Without this, NextPrintLine would return null and
        // the pages would show only their headers.
        RewindPrintLines();
        for (int page = 0; page < layout.pages; ++page) {
            DrawPage(dc, lineHeight, layout.bodyLines, heading, columnHeader);
            code = Escape(dc, NEWFRAME, 0, nullptr, nullptr);
            if (code < 0) {
                job.failed = true;
                break;
            }
            // Cancelling takes effect between pages: the flag may have been set while NEWFRAME
            // ran.
            if (job.cancelled) break;
        }
    }
    // A document that could not be finished (not handed on, not written) is a failure too.
    if (!job.failed && !job.cancelled) {
        code = Escape(dc, ENDDOC, 0, nullptr, nullptr);
        if (code < 0) job.failed = true;
    }
    // A cancelled box is taken away by its own procedure, so closeBox is for the other endings.
    if (!job.cancelled) closeBox();
    // Here code still holds the result of the escape that failed. If the job was also cancelled,
    // only the cancel message is shown.
    if (job.failed && !job.cancelled) ReportEscapeError(owner, code);
    if (job.cancelled) {
        // closeBox was skipped on this path, so the owner is enabled here.
        EnableWindow(owner, TRUE);
        CCLMessageBox(owner, kCancelled, kPrintCaption, MB_OK | MB_ICONEXCLAMATION);
    }
    finish();
}

// Only the state is cleared: an open box is not destroyed and a disabled owner stays disabled.
void ResetPrintJob() {
    Job() = PrintJobState{};
}

}  // namespace print
