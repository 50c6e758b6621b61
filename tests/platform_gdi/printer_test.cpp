// Printer DCs on PDF: pages from NEWFRAME, the abort procedure, the print sink and its
// transcript line, and the escapes' failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/print_directory.h"
#include "platform/gdi/surface.h"
#include "platform/system/clock.h"
#include "platform/system/printers.h"
#include "platform/system/trace.h"
#include "platform/win.h"

namespace fs = std::filesystem;

namespace {

// Most tests here open a printer DC with CreateDC, drive a job through Escape and then compare its
// return codes with what the job left behind. The fixture gives each test a directory of its own
// for the PDF and gathers the trace lines in `transcript`, so a job that should fail can be shown
// to leave neither file nor line. A job runs from STARTDOC through drawing and NEWFRAME to ENDDOC,
// and only ENDDOC delivers the file and its report. Tests that change the clock or the environment
// put it back themselves, since the fixture does not.
class PrinterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Test name and process id together keep tests running at the same time out of each
        // other's directories, which matters because several tests count the files they find.
        dir = fs::temp_directory_path() /
              ("vog_gdi_printer_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        pdf = (dir / "out.pdf").string();
        // The lambda holds `this`, so the sink has to be taken away before the fixture is
        // destroyed. Each line is copied into a string, as a view need not outlive the call.
        platform::trace::SetSink([this](std::string_view line) { transcript.emplace_back(line); });
    }
    void TearDown() override {
        platform::trace::SetSink(nullptr);
        platform::gdi::ResetGdiState();
        // A failed test keeps its directory, so the PDF and the extracted text can still be looked
        // at.
        if (!::testing::Test::HasFailure()) fs::remove_all(dir);
    }
    // Escape takes its input as an LPCSTR, so the procedure's address itself travels as that
    // pointer, not the address of a variable holding it.
    static LPCSTR AsInput(ABORTPROC proc) {
        return reinterpret_cast<LPCSTR>(reinterpret_cast<std::uintptr_t>(proc));
    }
    // The text pdftotext reads back, pages separated by form feeds; nullopt without the tool.
    // `columnPoints` is the fixed font's advance in points, which keeps the columns exact.
    std::optional<std::string> PdfText(double columnPoints) {
        if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) return std::nullopt;
        const fs::path text = dir / "out.txt";
        const std::string command = "pdftotext -layout -fixed " + std::to_string(columnPoints) +
                                    " '" + pdf + "' '" + text.string() + "'";
        // A tool that is there but fails gives a text, not nullopt: the caller skips on nullopt,
        // while this text has no form feed and so fails the test.
        if (std::system(command.c_str()) != 0) return std::string("pdftotext failed");
        std::ifstream in(text);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    fs::path dir;
    std::string pdf;
    std::vector<std::string> transcript;
};

TEST_F(PrinterTest, PrintsPagesThatReadBackAsText) {
    HDC printer = CreateDC("pdf", "Office Printer", pdf.c_str(), nullptr);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(GetDeviceCaps(printer, LOGPIXELSY), 300);
    const int width = GetDeviceCaps(printer, HORZRES);
    const int height = GetDeviceCaps(printer, VERTRES);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(printer, &tm));
    // The printer's own font is fixed pitch and holds an 81-column line.
    EXPECT_EQ(tm.tmMaxCharWidth, tm.tmAveCharWidth);
    EXPECT_LE(81 * tm.tmAveCharWidth, width);
    // Sixty is a floor for either paper: PageLinesFollowThePaper expects 66 lines on Letter and 71
    // on A4.
    EXPECT_GE(height / tm.tmHeight, 60);

    const std::string name = "All Vog Events";
    // The length is given here, while other tests pass 0 with a terminated name; the name must
    // arrive whole either way.
    ASSERT_GT(Escape(printer, STARTDOC, static_cast<int>(name.size()), name.c_str(), nullptr), 0);
    TextOut(printer, 0, 0, "First page heading", 18);
    // \xE9 is a single byte in the ANSI text. The PDF has to map it to a real character, since
    // pdftotext gives it back below as the two UTF-8 bytes C3 A9.
    TextOut(printer, 0, tm.tmHeight, "         12/25/24          Caf\xE9 opening", 40);
    ASSERT_GT(Escape(printer, NEWFRAME, 0, nullptr, nullptr), 0);
    TextOut(printer, 0, 0, "Second page line", 16);
    MoveTo(printer, 0, 2 * tm.tmHeight);
    LineTo(printer, width, 2 * tm.tmHeight);
    ASSERT_GT(Escape(printer, NEWFRAME, 0, nullptr, nullptr), 0);
    EXPECT_TRUE(transcript.empty());
    ASSERT_GT(Escape(printer, ENDDOC, 0, nullptr, nullptr), 0);
    EXPECT_TRUE(DeleteDC(printer));

    // Two NEWFRAMEs make two pages. Nothing was drawn after the second, so ENDDOC must not add a
    // third.
    ASSERT_EQ(transcript, std::vector<std::string>{"print \"All Vog Events\" pages=2"});
    ASSERT_TRUE(fs::exists(pdf));
    // The advance is in dots at 300 to the inch and the tool wants points at 72 to the inch: 25
    // dots would be 25 * 72 / 300 = 6 points.
    const auto text = PdfText(tm.tmAveCharWidth * 72.0 / 300.0);
    // Skipping leaves the test at this point, so the escapes, the transcript and the file's
    // existence have been checked even without the tool.
    if (!text) GTEST_SKIP() << "pdftotext is not installed";
    const std::size_t feed = text->find('\f');
    ASSERT_NE(feed, std::string::npos);
    EXPECT_NE(text->find("First page heading"), std::string::npos);
    EXPECT_LT(text->find("First page heading"), feed);
    // Columns come back exactly, after the page margin's indent that every line shares.
    const std::size_t heading = text->find("First page heading");
    const std::size_t lineEnd = text->rfind('\n', heading);
    // The indent is the heading's distance from the start of its line. With a newline at 3 and the
    // heading at 10 it is 10 - 4 = 6 spaces; with no newline before it, the line starts at 0.
    const std::string indent(heading - (lineEnd == std::string::npos ? 0 : lineEnd + 1), ' ');
    EXPECT_NE(text->find("\n" + indent + "         12/25/24          Caf\xC3\xA9 opening\n"),
              std::string::npos)
        << *text;
    EXPECT_GT(text->find("Second page line"), feed);
    // pdftotext puts a form feed after the last page too, so two pages give two.
    EXPECT_EQ(std::count(text->begin(), text->end(), '\f'), 2);
}

// Says go on at the first call (1 < 2) and stop at the second. The count lasts as long as the
// process, so another test using this procedure would be stopped at once.
BOOL StopAtSecondPage(HDC, int) {
    static int calls = 0;
    return ++calls < 2;
}

TEST_F(PrinterTest, StockFontsKeepTheirSizeAndCreatedFontsUseDots) {
    HDC printer = CreateDC("pdf", "P", pdf.c_str(), nullptr);
    TEXTMETRIC tm;
    SelectObject(printer, GetStockObject(ANSI_FIXED_FONT));
    GetTextMetrics(printer, &tm);
    // 15 * 300 / 96 is 46.875, so whole heights from 45 to 48 pass.
    EXPECT_NEAR(tm.tmHeight, 15.0 * 300 / 96, 2);  // the screen's 15-pixel cell, at 300 dpi
    LOGFONT lf;
    lf.lfHeight = -42;
    std::strcpy(lf.lfFaceName, "Courier");
    SelectObject(printer, CreateFontIndirect(&lf));
    GetTextMetrics(printer, &tm);
    // A negative lfHeight asks for the em, not the cell, and the em is the cell height less the
    // internal leading. It is taken as 42 printer dots, with no scaling from the screen.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 42);
    DeleteDC(printer);
}

TEST_F(PrinterTest, AnAbortProcedureThatSaysStopEndsTheJob) {
    HDC printer = CreateDC("pdf", "P", pdf.c_str(), nullptr);
    ASSERT_GT(Escape(printer, SETABORTPROC, 0, AsInput(StopAtSecondPage), nullptr), 0);
    ASSERT_GT(Escape(printer, STARTDOC, 0, "Doc", nullptr), 0);
    TextOut(printer, 0, 0, "one", 3);
    EXPECT_GT(Escape(printer, NEWFRAME, 0, nullptr, nullptr), 0);
    TextOut(printer, 0, 0, "two", 3);
    EXPECT_EQ(Escape(printer, NEWFRAME, 0, nullptr, nullptr), SP_APPABORT);
    // The stop ended the job, so later escapes find none and give SP_ERROR; SP_APPABORT is
    // reported once.
    EXPECT_EQ(Escape(printer, NEWFRAME, 0, nullptr, nullptr), SP_ERROR);
    EXPECT_EQ(Escape(printer, ENDDOC, 0, nullptr, nullptr), SP_ERROR);
    DeleteDC(printer);
    EXPECT_TRUE(transcript.empty());
    EXPECT_FALSE(fs::exists(pdf));  // no cut-off document left behind
}

TEST_F(PrinterTest, EscapesFailWhereThereIsNoJob) {
    platform::gdi::Surface surface(10, 10);
    HDC screen = platform::gdi::CreateSurfaceDC(surface, POINT{0, 0}, RECT{0, 0, 10, 10});
    // A DC that is no printer, or no DC, gives 0, unlike the SP_ERROR a printer gives when it has
    // no job.
    EXPECT_EQ(Escape(screen, STARTDOC, 3, "Doc", nullptr), 0);
    EXPECT_EQ(Escape(nullptr, STARTDOC, 3, "Doc", nullptr), 0);

    EXPECT_EQ(CreateDC("pdf", "P", "", nullptr), nullptr);
    EXPECT_EQ(CreateDC("winspool", "P", "LPT1:", nullptr), nullptr);
    HDC printer = CreateDC("pdf", "P", pdf.c_str(), nullptr);
    EXPECT_EQ(Escape(printer, NEWFRAME, 0, nullptr, nullptr), SP_ERROR);
    EXPECT_EQ(Escape(printer, ENDDOC, 0, nullptr, nullptr), SP_ERROR);
    EXPECT_EQ(Escape(printer, ABORTDOC, 0, nullptr, nullptr), SP_ERROR);
    EXPECT_GT(Escape(printer, STARTDOC, 3, "Doc", nullptr), 0);
    // A second STARTDOC is refused without harming the job under way: the ABORTDOC after it still
    // finds that job and succeeds.
    EXPECT_EQ(Escape(printer, STARTDOC, 3, "Doc", nullptr), SP_ERROR);
    EXPECT_GT(Escape(printer, ABORTDOC, 0, nullptr, nullptr), 0);
    EXPECT_FALSE(fs::exists(pdf));

    // A path that cannot be written is not noticed by CreateDC, unlike an empty one; the error
    // comes with STARTDOC.
    HDC unwritable = CreateDC("pdf", "P", (dir / "missing" / "x.pdf").c_str(), nullptr);
    EXPECT_EQ(Escape(unwritable, STARTDOC, 3, "Doc", nullptr), SP_ERROR);
    EXPECT_TRUE(transcript.empty());
}

// KeepJob is a plain function without access to the fixture, so the jobs live in a static list. It
// outlasts a test, hence the clear() before use.
std::vector<platform::gdi::PrintJob>& Jobs() {
    static std::vector<platform::gdi::PrintJob> jobs;
    return jobs;
}
void KeepJob(const platform::gdi::PrintJob& job) {
    Jobs().push_back(job);
}

TEST_F(PrinterTest, TheSinkGetsEachDeliveredJob) {
    std::vector<platform::gdi::PrintJob>& jobs = Jobs();
    jobs.clear();
    platform::gdi::SetPrintSink(KeepJob);
    HDC printer = CreateDC("pdf", "Office", pdf.c_str(), nullptr);
    ASSERT_NE(printer, nullptr);
    ASSERT_GT(Escape(printer, STARTDOC, 0, "Today's Events", nullptr), 0);
    ASSERT_GT(Escape(printer, ENDDOC, 0, nullptr, nullptr), 0);  // no page at all
    // A page drawn on but not ended with NEWFRAME still comes out.
    ASSERT_GT(Escape(printer, STARTDOC, 0, "Second", nullptr), 0);
    TextOut(printer, 0, 0, "x", 1);
    ASSERT_GT(Escape(printer, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(printer);

    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].document, "Today's Events");
    EXPECT_EQ(jobs[0].pages, 0);
    EXPECT_EQ(jobs[0].driver, "pdf");
    EXPECT_EQ(jobs[0].device, "Office");
    EXPECT_EQ(jobs[0].output, "") << "a job without a page goes nowhere";
    EXPECT_EQ(jobs[1].pages, 1);
    EXPECT_EQ(jobs[1].output, pdf);
    EXPECT_TRUE(transcript.empty());  // the sink replaced the transcript line
    // Only the finished document is left: no work file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// No page, no file: the last report stays as it was and nothing is left beside it.
TEST_F(PrinterTest, AJobWithoutAPageWritesNoFile) {
    HDC printer = CreateDC("pdf", "P", pdf.c_str(), nullptr);
    ASSERT_GT(Escape(printer, STARTDOC, 0, "Old Events", nullptr), 0);
    ASSERT_GT(Escape(printer, ENDDOC, 0, nullptr, nullptr), 0);
    DeleteDC(printer);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(fs::is_empty(dir));
    // The job is still reported, with no pages, although it wrote nothing.
    EXPECT_EQ(transcript, std::vector<std::string>{"print \"Old Events\" pages=0"});
}

// A target ending in "/" is a directory: each job gets its own file named by the document and the
// minute, the second of the same minute " (2)", and a file already there is never overwritten.
TEST_F(PrinterTest, ADirectoryTargetGivesEachJobItsOwnFile) {
    // The clock is set to a fixed minute so that the two jobs share it and the file names are
    // known beforehand.
    ASSERT_TRUE(platform::clock::Init(std::string_view("2027-01-04 09:41")));
    const std::string target = dir.string() + "/";
    { std::ofstream(dir / "All Vog Events 2027-01-04 09.41 (2).pdf") << "kept"; }
    // The first job takes the plain name. The second would be " (2)", finds that taken by the file
    // written above, and becomes " (3)".
    for (int n = 0; n < 2; ++n) {
        HDC printer = CreateDC("pdf", "P", target.c_str(), nullptr);
        ASSERT_GT(Escape(printer, STARTDOC, 0, "All Vog Events", nullptr), 0);
        TextOut(printer, 0, 0, "x", 1);
        ASSERT_GT(Escape(printer, ENDDOC, 0, nullptr, nullptr), 0);
        DeleteDC(printer);
    }
    platform::clock::Reset();
    EXPECT_TRUE(fs::exists(dir / "All Vog Events 2027-01-04 09.41.pdf"));
    EXPECT_TRUE(fs::exists(dir / "All Vog Events 2027-01-04 09.41 (3).pdf"));
    std::ifstream kept(dir / "All Vog Events 2027-01-04 09.41 (2).pdf");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3)
        << "no work file left";
    // A slash in the document's name becomes "_", so it cannot point into another directory. The
    // time is padded and written with a dot, and number 1 adds no suffix.
    EXPECT_EQ(platform::gdi::DirectoryTargetName("a/b", {2027, 1, 4, 9, 5}, 1),
              "a_b 2027-01-04 09.05.pdf");
}

TEST_F(PrinterTest, AJobInProgressNeverTouchesTheTarget) {
    { std::ofstream(pdf) << "the last report"; }
    HDC printer = CreateDC("pdf", "P", pdf.c_str(), nullptr);
    ASSERT_GT(Escape(printer, STARTDOC, 0, "Doc", nullptr), 0);
    TextOut(printer, 0, 0, "x", 1);
    // Even a finished page stays out of the target until ENDDOC, so the old report must still be
    // readable here and survive the abort.
    ASSERT_GT(Escape(printer, NEWFRAME, 0, nullptr, nullptr), 0);
    std::ifstream before(pdf);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(before), {}), "the last report");
    ASSERT_GT(Escape(printer, ABORTDOC, 0, nullptr, nullptr), 0);
    DeleteDC(printer);
    std::ifstream after(pdf);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), "the last report");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// The paper follows LC_PAPER for a PDF file; the printer's font gives 66 lines on Letter.
TEST(PrinterPaper, LocaleMillimetresChooseLetterOrA4) {
    using platform::printers::PaperFromLocaleMillimetres;
    EXPECT_EQ(PaperFromLocaleMillimetres(216, 279).heightMm, platform::printers::kLetter.heightMm);
    EXPECT_EQ(PaperFromLocaleMillimetres(210, 297).heightMm, platform::printers::kA4.heightMm);
    // A locale that gives no size falls back to A4.
    EXPECT_EQ(PaperFromLocaleMillimetres(0, 0).heightMm, platform::printers::kA4.heightMm);
}

TEST_F(PrinterTest, PageLinesFollowThePaper) {
    struct Case {
        const char* paper;  // LC_PAPER, or null for an unknown locale
        int lines;
    };
    // Builds the locale inside the test's directory, where LOCPATH makes the C library look, so
    // the Letter case does not depend on the locales installed.
    const bool haveLetter = std::system(("localedef -i en_US -f UTF-8 '" +
                                         (dir / "en_US.UTF-8").string() + "' >/dev/null 2>&1")
                                            .c_str()) == 0;
    setenv("LOCPATH", dir.c_str(), 1);
    for (const Case& c : {Case{"no_SUCH.UTF-8", 71}, Case{"en_US.UTF-8", 66}}) {
        if (c.lines == 66 && !haveLetter) continue;
        setenv("LC_PAPER", c.paper, 1);
        HDC printer = CreateDC("pdf", "P", pdf.c_str(), nullptr);
        TEXTMETRIC tm;
        ASSERT_TRUE(GetTextMetrics(printer, &tm));
        // Whole lines only: the division drops a last line that would be cut off.
        EXPECT_EQ(GetDeviceCaps(printer, VERTRES) / (tm.tmHeight + tm.tmExternalLeading), c.lines)
            << c.paper;
        EXPECT_LE(81 * tm.tmAveCharWidth, GetDeviceCaps(printer, HORZRES));
        DeleteDC(printer);
    }
    // Later tests in the same process would otherwise choose their paper by these.
    unsetenv("LC_PAPER");
    unsetenv("LOCPATH");
    if (!haveLetter) GTEST_SKIP() << "localedef cannot build en_US here; Letter not checked";
}

TEST_F(PrinterTest, AMissingCupsDestinationFailsAtTheStart) {
    // Names a socket that does not exist, so no print server of the machine is reached. CreateDC
    // still succeeds, and the missing destination shows at STARTDOC.
    setenv("CUPS_SERVER", (dir / "no-cupsd.sock").c_str(), 1);
    HDC printer = CreateDC("cups", "Laser", "no-such-queue", nullptr);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(Escape(printer, STARTDOC, 0, "Doc", nullptr), SP_ERROR);
    DeleteDC(printer);
    unsetenv("CUPS_SERVER");
    EXPECT_TRUE(transcript.empty());
}

TEST_F(PrinterTest, DeletingThePrinterMidJobLeavesNoFile) {
    HDC printer = CreateDC("pdf", "P", pdf.c_str(), nullptr);
    ASSERT_GT(Escape(printer, STARTDOC, 0, "Doc", nullptr), 0);
    TextOut(printer, 0, 0, "x", 1);
    Escape(printer, NEWFRAME, 0, nullptr, nullptr);
    // Deleting the DC without ENDDOC drops the job as an abort would, even with a page finished.
    DeleteDC(printer);
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(transcript.empty());
}

}  // namespace
