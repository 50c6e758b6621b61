// The print job's rules: the device entry's parts, pages from the page's lines, the escape error
// texts, and the print line list in the memory pool.
#include "print/print_job.h"

#include <gtest/gtest.h>

#include <string>

#include "print/print_lines.h"
#include "print/report_table.h"
#include "support/winmem/mem_heap.h"

namespace {

// An entry counts only when device, driver and port are all there: "Office,pdf," lacks the port
// and gives no result. A blank may stand for the comma between driver and port, as in "HPPCL
// LPT1:", while blanks inside a device name or a file path stay. The blank at the end of a port is
// dropped, and so is a fourth part such as LPT2:.
TEST(PrintJob, TheDeviceEntrySplitsIntoDeviceDriverAndPort) {
    struct Case {
        const char* entry;
        const char* device;  // null: no printer
        const char* driver;
        const char* port;
    };
    const Case cases[] = {
        {"Office,pdf,/tmp/report.pdf", "Office", "pdf", "/tmp/report.pdf"},
        {"Office Laser,cups,office-laser", "Office Laser", "cups", "office-laser"},
        {"HP,HPPCL,LPT1:,LPT2:", "HP", "HPPCL", "LPT1:"},
        {"HP,HPPCL LPT1:", "HP", "HPPCL", "LPT1:"},
        // A file path may hold blanks; only a comma ends the port.
        {"Office,pdf,/home/me/My Reports/today.pdf ", "Office", "pdf",
         "/home/me/My Reports/today.pdf"},
        {",,,", nullptr, nullptr, nullptr},
        {"", nullptr, nullptr, nullptr},
        {"Office", nullptr, nullptr, nullptr},
        {"Office,pdf", nullptr, nullptr, nullptr},
        {"Office,pdf,", nullptr, nullptr, nullptr},
        {",pdf,/tmp/x.pdf", nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto name = print::SplitDeviceEntry(c.entry);
        if (!c.device) {
            EXPECT_FALSE(name) << c.entry;
            continue;
        }
        // The result is dereferenced below, so a failed split has to end the test here and not
        // merely be noted.
        ASSERT_TRUE(name) << c.entry;
        EXPECT_EQ(name->device, c.device);
        EXPECT_EQ(name->driver, c.driver);
        EXPECT_EQ(name->port, c.port);
    }
}

TEST(PrintJob, PagesHoldTheLinesBelowTheFourLineHeader) {
    struct Case {
        int pageLines;
        int lines;
        int body;
        int pages;
    };
    // The body is the page less four header lines, and pages round up: 66 - 4 = 62, so 62 lines
    // take one page, 63 take two and 124 exactly two. No lines give no page, while the body height
    // is still worked out. With five lines to a page one body line is left, so three lines need
    // three pages.
    const Case cases[] = {
        {66, 62, 62, 1},  {66, 63, 62, 2}, {66, 0, 62, 0},
        {66, 124, 62, 2}, {71, 68, 67, 2}, {5, 3, 1, 3},
    };
    for (const Case& c : cases) {
        const print::PageLayout layout = print::LayOutPages(c.pageLines, c.lines);
        EXPECT_EQ(layout.bodyLines, c.body);
        EXPECT_EQ(layout.pages, c.pages) << c.pageLines << " " << c.lines;
    }
    // A page of fewer than five lines holds no body line: no pages are laid out.
    for (int pageLines : {4, 1, 0, -3}) EXPECT_LT(print::LayOutPages(pageLines, 10).bodyLines, 1);
}

TEST(PrintJob, EscapeCodesMapToTheirTexts) {
    EXPECT_EQ(print::EscapeErrorText(-1), "General Printer Error");
    EXPECT_EQ(print::EscapeErrorText(-2), "Printer Canceled From Program");
    EXPECT_EQ(print::EscapeErrorText(-3), "Printer Canceled From Print Manager");
    EXPECT_EQ(print::EscapeErrorText(-4), "Printer Out Of Disk Space");
    EXPECT_EQ(print::EscapeErrorText(-5), "Printer Out Of Memory Space");
    // Zero, positive codes and codes below -5 are no known error and give no text.
    for (int code : {1, 0, -6, -100, 0x4000}) EXPECT_FALSE(print::EscapeErrorText(code)) << code;
}

TEST(PrintLines, AreKeptInThePoolInTheOrderAdded) {
    // The pool gets its heap before the list is reset and filled, because the lines take their
    // blocks from that heap.
    winmem::ResetMemoryPool();
    ASSERT_EQ(MemCreateHeap(4096, 64), 0);
    print::ResetPrintLines();
    for (const char* text : {"first", " ", "", "last line"}) {
        ASSERT_TRUE(print::AddPrintLine(nullptr, text));
    }
    EXPECT_EQ(print::PrintLineCount(), 4);
    print::RewindPrintLines();
    std::string seen;
    // The end of the list is a null pointer, not an empty string: the third line is "" and must
    // come out as [] with "last line" still following it.
    for (const char* line = print::NextPrintLine(); line; line = print::NextPrintLine()) {
        seen += std::string("[") + line + "]";
    }
    EXPECT_EQ(seen, "[first][ ][][last line]");
    print::FreePrintLines();
    EXPECT_EQ(print::PrintLineCount(), 0);
    // Every block went back: the whole pool is free for one large block again.
    EXPECT_NE(MemAlloc(4000), nullptr);
    MemDestroyHeap();
}

TEST(PrintLines, StopWhenThePoolHasNoBlockLeft) {
    winmem::ResetMemoryPool();
    ASSERT_EQ(MemCreateHeap(4096, 4), 0);  // three blocks at most: one line and a half
    print::ResetPrintLines();
    ASSERT_TRUE(print::AddPrintLine(nullptr, "one"));
    // The second line finds too few blocks, so adding it reports failure and the count stays at
    // one: a line that could not be stored whole is not counted.
    EXPECT_FALSE(print::AddPrintLine(nullptr, "two"));
    EXPECT_EQ(print::PrintLineCount(), 1);
    print::FreePrintLines();
    MemDestroyHeap();
}

TEST(ReportTable, EachReportHasItsTitleDocumentAndColumns) {
    using print::PageColumns;
    using print::ReportKind;
    struct Case {
        ReportKind kind;
        std::string_view title;
        std::string_view document;
        PageColumns columns;
        bool printsWhenEmpty;
    };
    const Case cases[] = {
        {ReportKind::AllEvents, "All Events", "All Vog Events", PageColumns::Events, true},
        {ReportKind::OldEvents, "Old Events", "Old Vog Events", PageColumns::Events, true},
        {ReportKind::TodaysEvents, "Today's Events", "Today's Events", PageColumns::None, false},
        {ReportKind::WeeklyEvents, "Weekly+ Events", "Weekly+ Events", PageColumns::Weekly, true},
    };
    for (const Case& c : cases) {
        const print::ReportRow& row = print::Report(c.kind);
        EXPECT_EQ(row.kind, c.kind);
        EXPECT_EQ(row.title, c.title);
        EXPECT_EQ(row.document, c.document);
        EXPECT_EQ(row.columns, c.columns) << c.title;
        // A null nothingToPrint means the report is printed even without events; today's report
        // has a text there and prints nothing instead.
        EXPECT_EQ(row.nothingToPrint == nullptr, c.printsWhenEmpty) << c.title;
    }
}

TEST(ReportPools, AreSizedPerRecord) {
    // Each pool has room for one record more than asked, so zero records still give 106 bytes. Ten
    // events give 11 * 106 = 1166 bytes and 33 blocks, three for each of the 11. Today's pool adds
    // up its three counts the same way and then a fixed 364: 424 + 246 + 164 + 364 = 1198.
    EXPECT_EQ(print::EventReportPool(10).bytes, 11u * 106u);
    EXPECT_EQ(print::EventReportPool(10).blocks, 33u);
    EXPECT_EQ(print::EventReportPool(0).bytes, 106u);
    EXPECT_EQ(print::WeeklyReportPool(4).bytes, 5u * 137u);
    EXPECT_EQ(print::TodaysReportPool(3, 2, 1).bytes, 4u * 106u + 3u * 82u + 2u * 82u + 364u);
}

}  // namespace
