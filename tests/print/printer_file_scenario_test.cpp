// The PDF printer's target: a relative path or something other than a plain file in its place
// is refused before the job starts, and nothing there changes; work files killed jobs left are
// removed when they are plainly ours.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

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

// Work files killed jobs left in a folder of PDF files: every one that is plainly ours (the name
// a job gives, a regular file of our user, nothing or the start of a PDF in it) and that no live
// job holds goes, at the next job to any file of the folder and at a start whose win.ini names a
// file there; anything else stays.
TEST_F(PrintScenario, WorkFilesKilledJobsLeftAreRemovedWhenPlainlyOurs) {
    scenario::WriteEventFile(dir / "vog.d8a", {MakeEvent("Dentist", 3, 7, 2027, 5)});
    const fs::path out = dir / "out";
    fs::create_directory(out);
    const std::vector<std::string> gone = {".report.pdf.Ab12Cd.part", ".older.pdf.Xy34Zw.part",
                                           ".vog-print.Qq11Ww.part"};
    const std::vector<std::string> kept = {".notes.Ab12Cd.part",     ".report.pdf.toolong7.part",
                                           "report.pdf.Ab12Cd.part", ".link.pdf.Ab12Cd.part",
                                           ".dir.pdf.Ab12Cd.part",   ".busy.pdf.Ab12Cd.part"};
    const auto leave = [&] {
        std::ofstream(out / gone[0]) << "%PDF-1.5\n% cut short";
        std::ofstream(out / gone[1]) << "%PDF-1.5\n";
        std::ofstream(out / gone[2]) << "";  // killed before the first byte
        std::ofstream(out / kept[0]) << "someone else's download";
        std::ofstream(out / kept[1]) << "%PDF-";
        std::ofstream(out / kept[2]) << "%PDF-";
        fs::create_symlink(out / gone[0], out / kept[3]);
        fs::create_directory(out / kept[4]);
        std::ofstream(out / kept[5]) << "%PDF-";
    };
    const auto check = [&](const scenario::Transcript& t) {
        for (const auto& name : gone) EXPECT_FALSE(fs::exists(out / name)) << name << t.Text();
        for (const auto& name : kept)
            EXPECT_TRUE(fs::exists(fs::symlink_status(out / name))) << name;
    };
    // A job that is writing its work file holds its lock: another run's cleaning passes it by.
    const int busy = ::open((out / kept[5]).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    leave();
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    Printer("device=Office,pdf," + (out / "report.pdf").string());
    auto t = Run("command CM_PRINT_ALL_EVENTS\n");
    EXPECT_TRUE(t.Has("print \"All Vog Events\" pages=1")) << t.Text();
    check(t);
    // A start only: win.ini names a file in the folder.
    fs::remove(out / kept[3]);
    fs::remove(out / kept[4]);
    leave();
    t = Run("");
    check(t);
    // A start whose printer is no PDF file leaves the folder alone.
    fs::remove(out / kept[3]);
    fs::remove(out / kept[4]);
    leave();
    Printer("device=Office,cups,Office");
    t = Run("");
    for (const auto& name : gone) EXPECT_TRUE(fs::exists(out / name)) << name << t.Text();
    ::close(busy);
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
