// The old work log layout and its conversion, the chooser's lines, and a log longer than a list
// box holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/regional.h"
#include "tests/worklog/worklog_fixture.h"
#include "worklog/client_lines.h"
#include "worklog/log_list_build.h"
#include "worklog/work_log_conversion.h"

namespace {

using namespace worklog;
using namespace worklog::fixture;

// These tests turn old ten-byte stamp logs into work log records, format client lines and dialog
// captions, and cut a long work list to a limit. OldLog joins encoded stamps with nothing between
// them, which gives ReadsAsOldLog and ConvertOldLog the bytes of an old file without touching the
// disk. The list test encodes its records in the same way and hands the bytes to WorkLogLines.
std::vector<std::uint8_t> OldLog(const std::vector<LogStamp>& stamps) {
    std::vector<std::uint8_t> bytes;
    for (const LogStamp& s : stamps) {
        const ComputerLogBytes b = EncodeComputerLog(s);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

TEST(WorkLogConversion, OldRecordsGetAnEmptyTaskAndAConvertedLogNeverReadsAsOld) {
    // The stamps cover an empty record, two equal midnight stamps and a stretch over the end of a
    // year, and the log must still read as old.
    const std::vector<std::uint8_t> old =
        OldLog({LogStamp{}, Stamp(2024, 3, 1, 0, 0, kLogOn), Stamp(2024, 3, 1, 0, 0, kLogOff),
                Stamp(1993, 12, 31, 23, 59, kLogOn), Stamp(1994, 1, 1, 0, 30, kLogOff)});
    ASSERT_TRUE(ReadsAsOldLog(old));
    const std::vector<std::uint8_t> converted = ConvertOldLog(old);
    ASSERT_EQ(converted.size(), 5 * kWorkLogRecordSize);
    // Index 3 is the 1993 stamp, so a record size that was off by even one byte would show up
    // here.
    const WorkLogRecord r = DecodeWorkLog(std::span<const std::uint8_t, kWorkLogRecordSize>(
        converted.data() + 3 * kWorkLogRecordSize, kWorkLogRecordSize));
    EXPECT_EQ(r.stamp, Stamp(1993, 12, 31, 23, 59, kLogOn));
    EXPECT_TRUE(r.task.Empty());
    // Even midnight stamps and empty tasks: the stamp of the second record lands where an old
    // record's date would be.
    EXPECT_FALSE(ReadsAsOldLog(converted));
    EXPECT_FALSE(ReadsAsOldLog(ConvertOldLog(
        OldLog({Stamp(2024, 3, 1, 0, 0, kLogOn), Stamp(2024, 3, 1, 0, 0, kLogOff)}))));
    // Byte 7 lies in the first record, the empty one, so a single bad month is enough to refuse
    // the whole log.
    std::vector<std::uint8_t> damaged = old;
    damaged[7] = 13;  // month 13
    EXPECT_FALSE(ReadsAsOldLog(damaged));
}

// Seven places are a minimum width: 5 gets six spaces before it, 1234567 fills the column, and
// 12345678 pushes the line right rather than lose a digit.
TEST(ClientLines, TheJobNumberStandsRightAlignedInSevenPlaces) {
    ClientRecord c = Client("Acme", "Rockets");
    const std::vector<std::pair<std::int32_t, std::string>> cases{
        {5, "      5  Acme  (Rockets)"},
        {1234567, "1234567  Acme  (Rockets)"},
        {12345678, "12345678  Acme  (Rockets)"},
    };
    for (const auto& [job, line] : cases) {
        c.jobNumber = job;
        EXPECT_EQ(ChooserLine(c), line);
    }
    EXPECT_EQ(ClientDialogCaption(4, kClientPerson), "Add Person");
    EXPECT_EQ(ClientDialogCaption(1, kClientProject), "Edit Project");
    EXPECT_EQ(ClientDialogCaption(2, kClientCompany), "Delete Company");
}

// Ten days of two records give 20 lines, and a blank line and the total make 22. With a limit of
// 8, the notice, the blank and the total take three places, so five log lines remain and 20 - 5 =
// 15 are hidden.
TEST(LogLines, ALogLongerThanTheListShowsItsLatestLinesAndTheWholeTotal) {
    calendar::ResetRegionalSettings();
    std::vector<std::uint8_t> bytes;
    for (int day = 1; day <= 10; ++day) {
        for (const auto& r : {Work(Stamp(2024, 3, day, 9, 0, kLogOn), "t"),
                              Work(Stamp(2024, 3, day, 10, 0, kLogOff))}) {
            const WorkLogBytes b = EncodeWorkLog(r);
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
    }
    const LogLines all = WorkLogLines(bytes, "1.00");
    ASSERT_EQ(all.lines.size(), 22U);
    const LogLines cut = WorkLogLines(bytes, "1.00", 8);
    ASSERT_EQ(cut.lines.size(), 8U);
    EXPECT_EQ(cut.lines[0], "(15 earlier lines are not shown)");
    EXPECT_EQ(cut.lines[1], all.lines[15]);
    EXPECT_EQ(cut.lines[5], all.lines[19]);
    EXPECT_EQ(cut.lines[7], "Total - 10:00 hours at $1.00 is $10.00");
    EXPECT_EQ(ListHeader(LogListing::Kind::Computer), "Date      Time        Action      Total");
}

}  // namespace
