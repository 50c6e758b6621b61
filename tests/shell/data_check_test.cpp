// The data-file check's count of event slots, in process.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "events/event_record.h"
#include "shell/data_check.h"
#include "shell/data_check_slots.h"
#include "support/custom_controls.h"
#include "tests/events/event_fixture.h"

namespace {

// Writes small event files and runs the data-file check on them in process, with the control
// library loaded for the length of each test.
class DataCheckSlots : public EventFiles {
  protected:
    void SetUp() override {
        EventFiles::SetUp();
        LoadControlLibrary();
    }
    void TearDown() override {
        // Undoes SetUp in reverse order, so the library is released while the base fixture is
        // still up.
        ResetControlLibrary();
        EventFiles::TearDown();
    }

    // A header whose notice reads `version`, then `events` events, then `extra` stray bytes.
    void EventFile(const char* version, int events, std::size_t extra = 0) const {
        std::vector<std::uint8_t> bytes;
        EventRecord header = events::HeaderRecord();
        header.SetNotice(version);
        const auto put = [&](const EventRecord& r) {
            const auto b = events::EncodeEvent(r);
            bytes.insert(bytes.end(), b.begin(), b.end());
        };
        put(header);
        for (int i = 1; i <= events; ++i) {
            EventRecord e;
            e.inUse = 1;
            e.month = 6;
            e.day = 1;
            e.year = 1990;
            e.recordNumber = i;
            e.SetNotice("An old event");
            put(e);
        }
        // Growing the vector appends the stray bytes after the last whole record; with extra at 0
        // this changes nothing.
        bytes.resize(bytes.size() + extra, 0x55);
        Write(File("vog.d8a"), bytes);
    }
};

TEST_F(DataCheckSlots, CountsTheRecordsAfterTheHeader) {
    struct Case {
        const char* version;
        int events;
        std::size_t extra;
        int slots;
    };
    // The header is not counted, so a file without events gives 0. In the last case 8 stray bytes
    // follow one event and the count stays 1, because they do not make up a slot.
    for (const Case& c : {Case{"8", 0, 0, 0}, Case{"8", 5, 0, 5}, Case{"7", 2, 0, 2},
                          Case{"12", 1, 0, 1}, Case{"8", 1, 8, 1}}) {
        EventFile(c.version, c.events, c.extra);
        EXPECT_EQ(CheckDataFileSlots(nullptr), c.slots) << c.version << " " << c.events;
        EXPECT_EQ(CheckDataFiles(nullptr), 1);
    }
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(DataCheckSlots, AnOldLayoutThatCannotBeConvertedEndsTheProgram) {
    EventFile("3", 2);
    // Taken before either check runs, so the comparison below covers both calls.
    const auto before = Bytes(File("vog.d8a"));
    EXPECT_EQ(CheckDataFileSlots(nullptr), kDataFilesUnusable);
    EXPECT_EQ(CheckDataFiles(nullptr), 0);
    EXPECT_EQ(Bytes(File("vog.d8a")), before);
    EXPECT_FALSE(std::filesystem::exists(File("vog.sav")));
    EXPECT_EQ(std::filesystem::file_size(File("vog.wee")), 47u);
}

}  // namespace
