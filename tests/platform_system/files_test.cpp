/*
 * Drives the `_l*` file calls, then MoveFile, DeleteFile and FileExists, against real files in a
 * directory made fresh for each test. ReadAll and WriteAll go round the calls under test, so
 * contents are prepared and checked without relying on a handle. A handle comes from _lcreat or
 * _lopen and is closed before ReadAll looks at its file. Failures are told by return value:
 * HFILE_ERROR from opening, seeking and closing, HFILE_IO_ERROR from reading and writing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/win.h"
#include "temp_home.h"

namespace fs = std::filesystem;
using vogtest::ReadAll;
using vogtest::WriteAll;

class Files : public vogtest::TempHome {};

TEST_F(Files, CreateWriteSeekAndReadBack) {
    const std::string path = Path("vog.d8a");
    const HFILE f = _lcreat(path.c_str(), 0);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lwrite(f, "0123456789", 10), 10u);
    EXPECT_EQ(_llseek(f, 4, 0), 4);
    std::array<char, 8> buffer{};
    EXPECT_EQ(_lread(f, buffer.data(), 3), 3u);
    EXPECT_EQ(std::string(buffer.data(), 3), "456");
    // Two back from the end of ten bytes is 8, so the next read can find only "89".
    EXPECT_EQ(_llseek(f, -2, 2), 8);
    EXPECT_EQ(_lread(f, buffer.data(), 8), 2u);  // a short read at the end
    EXPECT_EQ(_lread(f, buffer.data(), 8), 0u);  // and nothing after it
    // Moving by nothing from the current position returns that position: 10 shows the read at the
    // end left it alone.
    EXPECT_EQ(_llseek(f, 0, 1), 10);
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_EQ(ReadAll(path), "0123456789");
    // The mask can only be read by setting it, so it is put back at once. Under a mask of 022 the
    // file's mode is 0600.
    const mode_t mask = umask(0);
    umask(mask);
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600 & ~mask);
}

TEST_F(Files, CreateEmptiesAnExistingFile) {
    const std::string path = Path("vog.tic");
    WriteAll(path, "old contents");
    const HFILE f = _lcreat(path.c_str(), 0);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_EQ(ReadAll(path), "");
}

TEST_F(Files, OpenModesAreKept) {
    const std::string path = Path("vog.ala");
    WriteAll(path, "abcdef");
    const HFILE reader = _lopen(path.c_str(), OF_READ);
    ASSERT_NE(reader, HFILE_ERROR);
    EXPECT_EQ(_lwrite(reader, "x", 1), HFILE_IO_ERROR);
    _lclose(reader);

    // The share flag is combined with the access mode and must not change it: reading is still
    // refused.
    const HFILE writer = _lopen(path.c_str(), OF_WRITE | OF_SHARE_DENY_NONE);
    ASSERT_NE(writer, HFILE_ERROR);
    char c = 0;
    EXPECT_EQ(_lread(writer, &c, 1), HFILE_IO_ERROR);
    // The refused read leaves the handle usable, and two bytes written at 2 replace "cd".
    EXPECT_EQ(_llseek(writer, 2, 0), 2);
    EXPECT_EQ(_lwrite(writer, "XY", 2), 2u);
    _lclose(writer);
    EXPECT_EQ(ReadAll(path), "abXYef");

    const HFILE both = _lopen(path.c_str(), OF_READWRITE);
    ASSERT_NE(both, HFILE_ERROR);
    EXPECT_EQ(_llseek(both, 3, 0), 3);
    EXPECT_EQ(_lwrite(both, "", 0), 0u);  // a write of nothing ends the file here
    _lclose(both);
    EXPECT_EQ(ReadAll(path), "abX");
}

TEST_F(Files, FailuresAreReportedNotHidden) {
    EXPECT_EQ(_lopen(Path("missing").c_str(), OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lopen(Dir().c_str(), OF_READ), HFILE_ERROR);  // a directory is not a file
    EXPECT_EQ(_lcreat(Path("no/such/dir/f").c_str(), 0), HFILE_ERROR);
    EXPECT_EQ(_lopen(nullptr, OF_READ), HFILE_ERROR);

    const HFILE f = _lcreat(Path("f").c_str(), 0);
    ASSERT_NE(f, HFILE_ERROR);
    // A position before the start and an unknown origin are both refused, yet the handle stays
    // open, as the close below shows.
    EXPECT_EQ(_llseek(f, -1, 0), HFILE_ERROR);
    EXPECT_EQ(_llseek(f, 0, 7), HFILE_ERROR);
    EXPECT_EQ(_lclose(f), 0);
    // A closed handle is dead for every call, however often it is tried.
    char c = 0;
    EXPECT_EQ(_lclose(f), HFILE_ERROR);
    EXPECT_EQ(_lread(f, &c, 1), HFILE_IO_ERROR);
    EXPECT_EQ(_lwrite(f, &c, 1), HFILE_IO_ERROR);
    EXPECT_EQ(_llseek(f, 0, 0), HFILE_ERROR);
    EXPECT_EQ(_lread(12345, &c, 1), HFILE_IO_ERROR);
}

TEST_F(Files, HandlesAreNotReusedAndAResetClosesLeakedOnes) {
    const HFILE first = _lcreat(Path("a").c_str(), 0);
    ASSERT_NE(first, HFILE_ERROR);
    _lclose(first);
    // The path is the same, so only the handle can differ; an old copy of the first cannot reach
    // the second file.
    const HFILE second = _lcreat(Path("a").c_str(), 0);
    EXPECT_NE(second, first);
    platform::system::ResetSystemState();
    EXPECT_EQ(_lwrite(second, "x", 1), HFILE_IO_ERROR);
    EXPECT_EQ(_lclose(second), HFILE_ERROR);
}

TEST_F(Files, MoveRefusesAnExistingTarget) {
    const std::string from = Path("vog.tmp");
    const std::string to = Path("vog.tic");
    WriteAll(from, "new");
    WriteAll(to, "old");
    // A refused move must neither replace the target nor lose the source, so both are read back.
    EXPECT_FALSE(MoveFile(from.c_str(), to.c_str()));
    EXPECT_EQ(ReadAll(from), "new");
    EXPECT_EQ(ReadAll(to), "old");

    ASSERT_TRUE(DeleteFile(to.c_str()));
    EXPECT_FALSE(FileExists(to.c_str()));
    EXPECT_TRUE(MoveFile(from.c_str(), to.c_str()));
    EXPECT_FALSE(FileExists(from.c_str()));
    EXPECT_EQ(ReadAll(to), "new");
    EXPECT_FALSE(MoveFile(from.c_str(), Path("other").c_str()));  // nothing left to move
}

TEST_F(Files, DeleteAndExistsSeeOnlyFiles) {
    EXPECT_FALSE(DeleteFile(Path("missing").c_str()));
    // The directory does exist on disk, so these refusals come from its kind, not from a missing
    // name.
    fs::create_directory(Path("dir"));
    EXPECT_FALSE(FileExists(Path("dir").c_str()));
    EXPECT_FALSE(DeleteFile(Path("dir").c_str()));
    WriteAll(Path("file"), "x");
    EXPECT_TRUE(FileExists(Path("file").c_str()));
    EXPECT_FALSE(FileExists(nullptr));
}
