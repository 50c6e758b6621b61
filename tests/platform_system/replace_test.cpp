// Whole-file replacement, the refusal of files that are not regular, 64-bit offsets and the
// error reasons, with the fault injector failing each system call in turn.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/win.h"
#include "temp_home.h"
#include "tests/faults/fault_injector.h"

namespace fs = std::filesystem;
using vogtest::ReadAll;
using vogtest::WriteAll;
namespace faults = vogtest::faults;

namespace {

class Replace : public vogtest::TempHome {
  protected:
    // The injector is disarmed before the base class cleans up, so a fault still armed after a
    // failed assertion cannot strike the removal of the temporary home.
    void TearDown() override {
        faults::Disarm();
        TempHome::TearDown();
    }

    // Replaces `target` with `bytes` through the work file `work`; false on any failure.
    static bool ReplaceWith(const std::string& target, const std::string& work,
                            const std::string& bytes) {
        // An empty work name is passed on as null, which asks for a unique name.
        const HFILE f = BeginReplaceFile(target.c_str(), work.empty() ? nullptr : work.c_str());
        if (f == HFILE_ERROR) return false;
        // A short write counts as a failure too, and the open replacement then has to be given up
        // so that its work file goes away.
        if (_lwrite(f, bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size()) {
            AbortReplaceFile(f);
            return false;
        }
        // No abort follows a failed commit, because the commit ends the handle either way; the
        // test of failing system calls expects the work file to be gone by then.
        return CommitReplaceFile(f) != FALSE;
    }

    static mode_t ModeOf(const std::string& path) {
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0);
        // The mask keeps the set-id and sticky bits as well as the permissions, so a stray one
        // would fail the comparison.
        return info.st_mode & 07777;
    }
};

TEST_F(Replace, NewContentTakesTheOldFilesPlaceAndItsPermissions) {
    const std::string target = Path("vog.d8a");
    WriteAll(target, "old content");
    chmod(target.c_str(), 0600);
    EXPECT_TRUE(ReplaceWith(target, Path("vog.tmp"), "new"));
    EXPECT_EQ(ReadAll(target), "new");
    EXPECT_EQ(ModeOf(target), 0600u);
    EXPECT_FALSE(fs::exists(Path("vog.tmp")));

    // A missing target is created; without a work name a unique one is made and removed.
    EXPECT_TRUE(ReplaceWith(Path("vog.wee"), "", "fresh"));
    EXPECT_EQ(ReadAll(Path("vog.wee")), "fresh");
    // Only vog.d8a and vog.wee may be left; a third entry would be a work file that was not
    // removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 2);
}

TEST_F(Replace, ALinkedTargetIsReplacedWhereItLiesAndTheLinkStays) {
    fs::create_directory(Path("synced"));
    WriteAll(Path("synced/events"), "old");
    fs::create_symlink("synced/events", Path("vog.d8a"));  // relative, from the link's folder
    EXPECT_TRUE(ReplaceWith(Path("vog.d8a"), Path("vog.tmp"), "new"));
    EXPECT_TRUE(fs::is_symlink(Path("vog.d8a")));
    EXPECT_EQ(ReadAll(Path("synced/events")), "new");
    EXPECT_FALSE(fs::exists(Path("synced/vog.tmp")));

    // A link that points to itself can never be resolved, so the call has to report that and not
    // go round forever.
    fs::create_symlink("loop", Path("loop"));
    EXPECT_EQ(BeginReplaceFile(Path("loop").c_str(), nullptr), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), ERROR_CANT_RESOLVE_FILENAME);
}

TEST_F(Replace, AnExistingWorkFileIsNeverFollowedEmptiedOrRemoved) {
    const std::string target = Path("vog.d8a");
    WriteAll(target, "events");
    // The work file may be what is left of an earlier save and hold data found nowhere else, so a
    // name already in use is refused and not emptied.
    WriteAll(Path("vog.tmp"), "the only copy");
    EXPECT_EQ(BeginReplaceFile(target.c_str(), Path("vog.tmp").c_str()), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(ReadAll(Path("vog.tmp")), "the only copy");

    fs::remove(Path("vog.tmp"));
    WriteAll(Path("letter.txt"), "dear");
    // A link under the work name counts as existing as well. Opening it would have written through
    // to letter.txt.
    fs::create_symlink(Path("letter.txt"), Path("vog.tmp"));
    EXPECT_FALSE(ReplaceWith(target, Path("vog.tmp"), "x"));
    EXPECT_EQ(ReadAll(Path("letter.txt")), "dear");
    EXPECT_TRUE(fs::is_symlink(Path("vog.tmp")));
    EXPECT_EQ(ReadAll(target), "events");
}

TEST_F(Replace, AbortAndCloseLeaveTheTargetAsItWas) {
    const std::string target = Path("vog.d8a");
    WriteAll(target, "events");
    // A replacement can be given up in two ways. Closing its handle like a plain file must act as
    // an abort, never as a commit, because the content may be incomplete.
    for (const bool byClose : {false, true}) {
        const HFILE f = BeginReplaceFile(target.c_str(), Path("vog.tmp").c_str());
        ASSERT_NE(f, HFILE_ERROR);
        EXPECT_EQ(_lwrite(f, "partial", 7), 7u);
        if (byClose) {
            _lclose(f);
        } else {
            AbortReplaceFile(f);
        }
        EXPECT_EQ(ReadAll(target), "events");
        EXPECT_FALSE(fs::exists(Path("vog.tmp")));
        EXPECT_FALSE(CommitReplaceFile(f));  // the handle is gone
    }
    // A plain handle is no replacement.
    const HFILE plain = _lopen(target.c_str(), OF_READWRITE);
    EXPECT_FALSE(CommitReplaceFile(plain));
    // The refusal has its own reason, and the target opened this way is left unchanged.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(ReadAll(target), "events");
}

TEST_F(Replace, EveryFailingSystemCallLeavesTheOldFileOrTheWholeNewOne) {
    const std::string target = Path("vog.d8a");
    WriteAll(target, "old");
    // With kNone nothing fails and the injector only counts, which gives the number of system
    // calls in one successful replacement.
    faults::Arm(faults::Action::kNone, 0);
    ASSERT_TRUE(ReplaceWith(target, Path("vog.tmp"), "new"));
    const int calls = faults::Calls();
    // Guards the loop below: were the calls not intercepted, the count would be 0 and the loop
    // would pass without testing anything.
    ASSERT_GE(calls, 5) << faults::Trace();  // open, write, fsync, close, rename, ...
    for (int n = 1; n <= calls; ++n) {
        // Each round starts from the old content, since the round before may have replaced it.
        WriteAll(target, "old");
        // One run for each call, with just the n-th failing: n = 1 hits the first call, n = calls
        // the last.
        faults::Arm(faults::Action::kFail, n);
        const bool replaced = ReplaceWith(target, Path("vog.tmp"), "new");
        // Disarmed before the checks, which make system calls of their own.
        faults::Disarm();
        // Not every failing call has to stop the replacement, so the content is checked against
        // the reported result. What may never appear is a mixture, or content that contradicts the
        // result.
        EXPECT_EQ(ReadAll(target), replaced ? "new" : "old") << "call " << n;
        EXPECT_FALSE(fs::exists(Path("vog.tmp"))) << "call " << n;
        if (!replaced) {
            EXPECT_NE(GetLastError(), ERROR_SUCCESS);
        }
    }
}

TEST_F(Replace, OnlyRegularFilesAreReplaced) {
    fs::create_directory(Path("dir"));
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    EXPECT_EQ(BeginReplaceFile(Path("dir").c_str(), nullptr), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
    EXPECT_EQ(BeginReplaceFile(Path("pipe").c_str(), nullptr), HFILE_ERROR);
    EXPECT_EQ(GetLastError(), ERROR_BAD_FILE_TYPE);
    EXPECT_EQ(BeginReplaceFile(nullptr, nullptr), HFILE_ERROR);
    // A work name that ends in a slash names a folder and cannot be created as a file.
    EXPECT_EQ(BeginReplaceFile(Path("x").c_str(), Path("dir/").c_str()), HFILE_ERROR);
}

class FileKinds : public vogtest::TempHome {};

// A named pipe without a writer, a directory and a device are refused at once with their reason.
TEST_F(FileKinds, OpeningWhatIsNotARegularFileFailsAtOnceWithItsReason) {
    // A plain open of a pipe for reading blocks until a writer appears, so this test would hang if
    // the kind of file were not dealt with first.
    ASSERT_EQ(mkfifo(Path("vog.d8a").c_str(), 0600), 0);
    fs::create_directory(Path("vog.sav"));
    struct Case {
        std::string path;
        DWORD error;
    };
    for (const Case& c :
         {Case{Path("vog.d8a"), ERROR_BAD_FILE_TYPE}, Case{Path("vog.sav"), ERROR_DIRECTORY},
          Case{"/dev/null", ERROR_BAD_FILE_TYPE}, Case{Path("missing"), ERROR_FILE_NOT_FOUND}}) {
        for (const int mode : {OF_READ, OF_WRITE, OF_READWRITE}) {
            EXPECT_EQ(_lopen(c.path.c_str(), mode), HFILE_ERROR) << c.path;
            EXPECT_EQ(GetLastError(), c.error) << c.path << " " << FileErrorText(GetLastError());
        }
        // The missing path is left out because _lcreat would rightly create it.
        if (c.error != ERROR_FILE_NOT_FOUND) {
            EXPECT_EQ(_lcreat(c.path.c_str(), 0), HFILE_ERROR) << c.path;
            EXPECT_EQ(GetLastError(), c.error) << c.path;
        }
    }
    // The attempts to create must not have replaced the pipe by a regular file.
    EXPECT_TRUE(fs::is_fifo(Path("vog.d8a")));
    EXPECT_EQ(std::string(FileErrorText(ERROR_DIRECTORY)), "is a folder, not a file");

    fs::create_symlink("vog.d8a", Path("link"));
    WriteAll(Path("plain"), "x");
    // The attributes describe the link itself and not the pipe it points to.
    EXPECT_EQ(GetFileAttributes(Path("link").c_str()), FILE_ATTRIBUTE_REPARSE_POINT);
    EXPECT_EQ(GetFileAttributes(Path("vog.d8a").c_str()), FILE_ATTRIBUTE_DEVICE);
    EXPECT_EQ(GetFileAttributes(Path("vog.sav").c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributes(Path("plain").c_str()), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(GetFileAttributes(Path("missing").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FileKinds, OffsetsBeyondFourGibibytesAndFlushing) {
    // The offset is 4294967301; cut to 32 bits it would become 5, so a narrowed value anywhere
    // would show at once.
    constexpr LONG64 kFar = (LONG64{1} << 32) + 5;  // past 2 and 4 GiB, in a sparse file
    const HFILE f = _lcreat(Path("big").c_str(), 0);
    ASSERT_NE(f, HFILE_ERROR);
    ASSERT_EQ(_llseek(f, kFar, 0), kFar);
    EXPECT_EQ(_lwrite(f, "end", 3), 3u);
    // Origin 2 counts from the end, which lies 3 bytes past kFar after the write. Origin 1 below
    // counts from the current position and steps back over those bytes.
    EXPECT_EQ(_llseek(f, 0, 2), kFar + 3);
    EXPECT_EQ(_llseek(f, -3, 1), kFar);
    std::array<char, 3> back{};
    EXPECT_EQ(_lread(f, back.data(), 3), 3u);
    EXPECT_EQ(std::string(back.data(), 3), "end");
    EXPECT_TRUE(FlushFileBuffers(f));
    EXPECT_EQ(_lclose(f), 0);
    // A closed handle must be refused.
    EXPECT_FALSE(FlushFileBuffers(f));
    EXPECT_EQ(fs::file_size(Path("big")), static_cast<std::uintmax_t>(kFar + 3));
}

}  // namespace
