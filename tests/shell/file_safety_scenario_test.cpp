// The real program, headless, on event files that are damaged, unreadable, linked, huge or left
// half-changed: start-up tells what it found and changes nothing it cannot use; a work file left
// by an interrupted change is restored or kept; links are kept; Cancel at each question changes
// nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "events/event_record.h"
#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"

namespace fs = std::filesystem;

namespace {

constexpr char kToday[] = "2026-12-22 09:00";
constexpr char kOldFormat[] =
    R"(msgbox "Date Vog" "An OLD Data Format Was Located. Convert It ?" OK/Cancel question)";
constexpr char kMustConvert[] =
    R"(msgbox "Date Vog" "Your Data Must Be Converted Before You Proceed" OK exclamation)";
constexpr char kNotLocated[] =
    R"(msgbox "Date Vog" "Data File NOT Located. Create It ?" OK/Cancel question)";
constexpr char kNothingFound[] = "No Events Were Located For";
constexpr char kUnusable[] = "Your Event File Cannot Be Used:";
constexpr char kListOpen[] = R"(open DLG_MULTIDATES "Current and Pending Events")";
constexpr char kNotCompressed[] =
    R"(msgbox "Date Vog" "An Error Occurred\r\nYour Event File Was NOT Compressed" OK exclamation)";
constexpr char kCompressed[] =
    R"(msgbox "Date Vog" "Your Event File Was Compressed" OK information)";

using Bytes = std::string;

Bytes Read(const fs::path& p) {
    return scenario::ReadText(p);
}

void Write(const fs::path& p, const Bytes& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

EventRecord Due(const char* notice) {
    return scenario::MakeEvent(notice, 12, 22, 2026);
}

Bytes EventFile(const std::vector<EventRecord>& events) {
    const fs::path scratch = fs::temp_directory_path() / ("vog-safety-" + std::to_string(getpid()));
    scenario::WriteEventFile(scratch, events);
    Bytes bytes = Read(scratch);
    fs::remove(scratch);
    return bytes;
}

Bytes WithVersion(Bytes file, const std::string& version) {
    std::fill(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(events::kNoticeWidth), '\0');
    std::copy(version.begin(), version.end(), file.begin());
    return file;
}

// A version-1 or -2 file: 55- or 59-byte records.
Bytes OldFile(int version, const std::vector<std::string>& notices) {
    const std::size_t size = version == 1 ? 55 : 59;
    Bytes bytes;
    const auto put = [&](const std::string& notice, bool inUse) {
        Bytes record(size, '\0');
        std::copy(notice.begin(), notice.end(), record.begin());
        record[43] = inUse ? 1 : 0;
        record[45] = 12;
        record[46] = 22;
        bytes += record;
    };
    put(std::to_string(version), false);
    for (const auto& n : notices) put(n, true);
    return bytes;
}

class FileSafety : public ::testing::Test {
  protected:
    void SetUp() override {
        root = scenario::FreshDirectory("vog-safety");
        home = root / "home";
        fs::create_directories(home);
        fs::create_directories(root / "run");
        std::ofstream(home / "vog.ini") << "[vog]\nNotice=HasNotice\n";
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(root);
    }
    scenario::Transcript Start(const std::string& script = "") const {
        return scenario::RunProgram(VOG_PROGRAM, home, kToday,
                                    script.empty() ? std::nullopt : std::optional(script), "",
                                    root / "run");
    }
    static bool Says(const scenario::Transcript& t, const std::string& part) {
        return t.Text().find(part) != std::string::npos;
    }

    fs::path root;
    fs::path home;
};

// A file that is there but cannot be used is named with what is wrong, never called missing or
// old; OK goes on without it, Cancel quits, and not a byte of it changes either way.
TEST_F(FileSafety, ADamagedOrUnreadableEventFileIsToldAndLeftAsItWas) {
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
        const char* says;
    };
    const std::vector<Case> cases = {
        {"empty", [](const fs::path& f) { Write(f, ""); }, "is empty"},
        {"one byte", [](const fs::path& f) { Write(f, "8"); }, "no whole header"},
        {"no version", [](const fs::path& f) { Write(f, WithVersion(EventFile({}), "abc")); },
         "names no format version"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder"},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        for (const char* answer : {"OK", "Cancel"}) {
            fs::remove_all(home / "vog.d8a");
            c.make(home / "vog.d8a");
            const Bytes before =
                fs::is_regular_file(home / "vog.d8a") ? Read(home / "vog.d8a") : "";
            // OK goes on to the end of the script; Cancel ends the program first.
            const auto t = Start(std::string("press ") + answer + "\nshow main\n");
            const std::string where = std::string(c.name) + " " + answer + "\n" + t.Text();
            EXPECT_TRUE(Says(t, kUnusable) && Says(t, c.says)) << where;
            EXPECT_FALSE(t.Has(kNotLocated) || t.Has(kOldFormat)) << where;
            EXPECT_FALSE(Says(t, kNothingFound)) << where;
            EXPECT_EQ(t.Has("end"), std::string(answer) == "OK") << where;
            if (fs::is_regular_file(home / "vog.d8a")) {
                EXPECT_EQ(Read(home / "vog.d8a"), before) << where;
            }
        }
    }
}

TEST_F(FileSafety, AVersionTooLargeToHoldIsCurrentNotOld) {
    Write(home / "vog.d8a", WithVersion(EventFile({Due("Bill due")}), "99999999999"));
    Write(home / "vog.sav", EventFile({}));
    const auto t = Start();
    EXPECT_FALSE(t.Has(kOldFormat)) << t.Text();
    EXPECT_TRUE(t.Has(kListOpen)) << t.Text();
}

// Old files holding only their header convert; each file follows its own header; an old event
// file without an old-event file converts and the program goes on.
TEST_F(FileSafety, EachOldFileConvertsByItsOwnHeader) {
    struct Case {
        const char* name;
        Bytes d8a;
        std::optional<Bytes> sav;
    };
    const Bytes current = EventFile({Due("Kept as it was")});
    const std::vector<Case> cases = {
        {"header-only version 1", OldFile(1, {}), OldFile(1, {})},
        {"header-only version 2", OldFile(2, {}), OldFile(2, {})},
        {"version 2 beside a current old-event file", OldFile(2, {"Bill due"}), current},
        {"no old-event file", OldFile(1, {"Bill due"}), std::nullopt},
    };
    for (const Case& c : cases) {
        fs::remove(home / "vog.d8a");
        fs::remove(home / "vog.sav");
        Write(home / "vog.d8a", c.d8a);
        if (c.sav) Write(home / "vog.sav", *c.sav);
        const auto t = Start();
        EXPECT_TRUE(t.Has(kOldFormat)) << c.name << "\n" << t.Text();
        EXPECT_FALSE(t.Has(kMustConvert)) << c.name << "\n" << t.Text();
        EXPECT_TRUE(t.Has("main shown")) << c.name << "\n" << t.Text();
        const Bytes d8a = Read(home / "vog.d8a");
        EXPECT_EQ(d8a.size() % events::kEventRecordSize, 0u) << c.name;
        EXPECT_EQ(d8a.substr(0, 2), Bytes("8\0", 2)) << c.name;
        if (c.sav == current) {
            EXPECT_EQ(Read(home / "vog.sav"), current) << c.name;
        } else {
            EXPECT_EQ(Read(home / "vog.sav").size() % events::kEventRecordSize, 0u) << c.name;
        }
    }
}

TEST_F(FileSafety, CancelAtTheConversionQuestionChangesNothing) {
    Write(home / "vog.d8a", OldFile(1, {"Bill due"}));
    Write(home / "vog.sav", OldFile(1, {}));
    const auto t = Start("press Cancel\npress OK\n");
    EXPECT_TRUE(t.Has(kMustConvert)) << t.Text();
    EXPECT_FALSE(t.Has("end")) << t.Text();
    EXPECT_EQ(Read(home / "vog.d8a"), OldFile(1, {"Bill due"}));
    EXPECT_EQ(Read(home / "vog.sav"), OldFile(1, {}));
}

TEST_F(FileSafety, AFailedSaveOfTheFirstStartOptionsEndsTheStart) {
    fs::remove(home / "vog.ini");
    fs::create_directory(home / "vog.ini");  // the options cannot be written
    const auto t = Start();
    EXPECT_TRUE(t.Has(kNotLocated)) << t.Text();
    EXPECT_TRUE(t.Has(R"(msgbox "Date Vog" "Data/Option File MUST Be Created" OK stop)"))
        << t.Text();
    EXPECT_FALSE(t.Has(kListOpen)) << t.Text();
    EXPECT_FALSE(Says(t, kNothingFound)) << t.Text();
}

// A work file left by an interrupted change: restored when the event file is missing and it is
// a whole event file, else kept under a new name; never emptied or deleted.
TEST_F(FileSafety, AWorkFileLeftBehindIsRestoredOrKept) {
    const Bytes events = EventFile({Due("Bill due"), Due("Rent")});
    Write(home / "vog.tmp", events);
    auto t = Start();
    EXPECT_TRUE(Says(t, "Your Events Were Restored")) << t.Text();
    EXPECT_EQ(Read(home / "vog.d8a"), events);
    EXPECT_FALSE(fs::exists(home / "vog.tmp"));
    EXPECT_TRUE(t.Has(kListOpen)) << t.Text();

    const Bytes partial = events.substr(0, 100);
    Write(home / "vog.tmp", partial);
    t = Start();
    EXPECT_TRUE(Says(t, "Was Kept As")) << t.Text();
    EXPECT_EQ(Read(home / "vog-kept-1.tmp"), partial);
    EXPECT_EQ(Read(home / "vog.d8a"), events);
    EXPECT_FALSE(fs::exists(home / "vog.tmp"));
}

// Compress: Cancel changes nothing; a work file that is a link is never followed; a linked event
// file is compressed where it lies (its work file beside it) and the link stays.
TEST_F(FileSafety, CompressKeepsLinksAndCancelChangesNothing) {
    EventRecord free;
    ClearEvent(free);
    const Bytes events = EventFile(
        {scenario::MakeEvent("Ann", 6, 1, 2027), free, scenario::MakeEvent("Bob", 6, 2, 2027)});
    Write(home / "vog.d8a", events);
    Write(home / "vog.sav", EventFile({}));
    std::ofstream(home / "vog.ini") << "[vog]\nNotice=NoNotice\n";

    auto t = Start("command CM_COMPRESS_EVENTS\npress Cancel\n");
    EXPECT_EQ(Read(home / "vog.d8a"), events) << t.Text();

    Write(root / "letter.txt", "dear");
    fs::create_symlink(root / "letter.txt", home / "vog.tmp");
    t = Start("command CM_COMPRESS_EVENTS\npress OK\npress OK\n");
    EXPECT_TRUE(t.Has(kNotCompressed)) << t.Text();
    EXPECT_EQ(Read(root / "letter.txt"), "dear");
    EXPECT_TRUE(fs::is_symlink(home / "vog.tmp"));
    EXPECT_EQ(Read(home / "vog.d8a"), events);
    fs::remove(home / "vog.tmp");

    fs::create_directory(root / "synced");
    fs::rename(home / "vog.d8a", root / "synced" / "events");
    fs::create_symlink(root / "synced" / "events", home / "vog.d8a");

    t = Start("command CM_COMPRESS_EVENTS\npress OK\npress OK\n");
    EXPECT_TRUE(t.Has(kCompressed)) << t.Text();
    EXPECT_TRUE(fs::is_symlink(home / "vog.d8a"));
    EXPECT_EQ(Read(root / "synced" / "events").size(), 3 * events::kEventRecordSize);
}

// An event file past 2 GiB (sparse here) is read through, or its failure told: its due event is
// never lost behind "No Events Were Located".
TEST_F(FileSafety, AnEventFilePastTwoGibibytesIsNeverNoEvents) {
    Write(home / "vog.d8a", EventFile({}));
    Write(home / "vog.sav", EventFile({}));
    constexpr std::int64_t kSlot = (std::int64_t{1} << 31) / 61 + 10;
    {
        const auto bytes = events::EncodeEvent(Due("Far out"));
        std::fstream file(home / "vog.d8a", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(kSlot * 61);  // the gap before it stays a hole in the file
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(file.good());
    }
    const auto t = Start("show\n");
    EXPECT_FALSE(Says(t, kNothingFound)) << t.Text();
    EXPECT_TRUE(Says(t, "Far out") || Says(t, "ut of memory") || Says(t, "ut Of Memory") ||
                Says(t, "Could Not Be Read"))
        << t.Text();
}

}  // namespace
