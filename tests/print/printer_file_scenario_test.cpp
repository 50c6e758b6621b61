// The PDF printer's target: a relative path or something other than a plain file in its place
// is refused before the job starts, and nothing there changes; a work file a killed job left
// beside the target is removed by the next job.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "tests/print/print_fixture.h"

namespace print_test {
namespace {

using scenario::MakeEvent;

constexpr char kPrintAll[] = "command CM_PRINT_ALL_EVENTS\npress OK\nhover CM_PRINT_ALL_EVENTS\n";

TEST_F(PrintScenario, APrinterFileThatIsNoPlainFileOrNoFullPathIsRefused) {
    scenario::WriteEventFile(dir / "vog.d8a", {MakeEvent("Dentist", 3, 7, 2027, 5)});
    const fs::path fifo = dir / "pipe.pdf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir / "folder.pdf");
    fs::create_symlink(fifo, dir / "link.pdf");
    struct Case {
        std::string path;
        std::string box;
    };
    const std::string notPlain = "The Printer File Is Not A Plain File:\\r\\n";
    const Case cases[] = {
        {fifo.string(), notPlain + fifo.string()},
        {(dir / "folder.pdf").string(), notPlain + (dir / "folder.pdf").string()},
        {(dir / "link.pdf").string(), notPlain + (dir / "link.pdf").string()},
        {"relative.pdf", "The Printer File Must Be A Full Path:\\r\\nrelative.pdf"},
    };
    for (const Case& c : cases) {
        Printer("device=Office,pdf," + c.path);
        const auto t = Run(kPrintAll);
        EXPECT_EQ(t.code, 0) << t.Text();
        EXPECT_TRUE(t.Has("msgbox \"Date Vog\" \"" + c.box + "\" OK exclamation")) << t.Text();
        EXPECT_TRUE(t.Starting("open DLG_PRINTERBOX").empty()) << t.Text();
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(dir / "folder.pdf"));
    EXPECT_TRUE(fs::is_symlink(dir / "link.pdf"));
}

TEST_F(PrintScenario, AWorkFileAKilledJobLeftIsRemovedByTheNext) {
    scenario::WriteEventFile(dir / "vog.d8a", {MakeEvent("Dentist", 3, 7, 2027, 5)});
    const fs::path left = dir / ".report.pdf.Ab12Cd.part";
    const fs::path other = dir / ".other.pdf.Ab12Cd.part";
    std::ofstream(left) << "partial";
    std::ofstream(other) << "not this job's";
    const auto t = Run("command CM_PRINT_ALL_EVENTS\n");
    EXPECT_TRUE(t.Has("print \"All Vog Events\" pages=1")) << t.Text();
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(other));
}

// The run ends while the failed job's box is open: the report's pool goes with the job, and the
// program ends cleanly (a sanitizer build catches any use of freed memory at exit).
TEST_F(PrintScenario, ARunThatEndsAfterAFailedPrintEndsCleanly) {
    scenario::WriteEventFile(dir / "vog.d8a", {MakeEvent("Dentist", 3, 7, 2027, 5)});
    Printer("device=X,pdf," + (dir / "missing" / "x.pdf").string());
    for (const char* script :
         {"command CM_PRINT_ALL_EVENTS\n", "command CM_PRINT_ALL_EVENTS\npress OK\n"}) {
        const auto t = Run(script);
        EXPECT_TRUE(t.Has("msgbox \"Date Vog\" \"General Printer Error\" OK exclamation"))
            << t.Text();
        EXPECT_EQ(t.code, 0) << t.Text() << scenario::ReadText(dir / "stderr.txt");
        EXPECT_EQ(t.lines.back(), "end") << t.Text();
    }
}

}  // namespace
}  // namespace print_test
