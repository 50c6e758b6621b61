// Event-file writes that must never damage what is there: a file without its header refuses a
// new record, Delete and Save on an event file that cannot be written copies nothing however often
// it is tried, and versions read from any header.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "event_fixture.h"
#include "events/event_file.h"
#include "tests/faults/fault_injector.h"

namespace {

namespace faults = vogtest::faults;

class FileSafety : public EventFiles {
  protected:
    void TearDown() override {
        faults::Disarm();
        EventFiles::TearDown();
    }
};

TEST_F(FileSafety, ANewEventNeverTakesTheHeadersPlace) {
    for (const std::size_t size : {0u, 1u, 30u, 60u}) {
        const std::vector<std::uint8_t> shortFile(size, 7);
        Write(File("vog.d8a"), shortFile);
        CurrentEvent() = scenario::MakeEvent("New", 1, 2, 2027);
        EXPECT_FALSE(WriteEvent(0)) << size;
        EXPECT_FALSE(WriteEvent(1)) << size;
        EXPECT_FALSE(AppendEvent()) << size;
        EXPECT_EQ(Bytes(File("vog.d8a")), shortFile) << size;
    }
}

// The event file cannot be opened for writing (as when it is read-only): the event stays where it
// is and the old-event file gets no copy, at the first try and at every retry.
TEST_F(FileSafety, DeleteAndSaveOnAnUnwritableEventFileCopiesNothing) {
    scenario::WriteEventFile(File("vog.d8a"), {scenario::MakeEvent("Keep me", 1, 2, 2027)});
    scenario::WriteEventFile(File("vog.sav"), {});
    const auto d8a = Bytes(File("vog.d8a"));
    const auto sav = Bytes(File("vog.sav"));
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_TRUE(ReadEvent(1));
        faults::Arm(faults::Action::kFail, 1, "open");  // the first open: the event file's
        EXPECT_EQ(events::MoveEventToOldFile(1), events::MoveResult::kNotSaved);
        faults::Disarm();
        EXPECT_EQ(Bytes(File("vog.d8a")), d8a) << attempt;
        EXPECT_EQ(Bytes(File("vog.sav")), sav) << attempt;
    }
    ASSERT_TRUE(ReadEvent(1));
    EXPECT_EQ(events::MoveEventToOldFile(1), events::MoveResult::kMoved);
    EXPECT_EQ(CountRecords(File("vog.sav").string()), 2);
    ASSERT_TRUE(ReadEvent(1));
    EXPECT_EQ(CurrentEvent().inUse, 0);
}

TEST_F(FileSafety, VersionsReadFromAnyHeader) {
    struct Case {
        std::string_view notice;
        std::optional<int> version;
    };
    for (const Case& c : {Case{"8", 8}, Case{"12abc", 12}, Case{"99999999999", INT32_MAX},
                          Case{"abc", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(events::ParseVersion(c.notice), c.version) << c.notice;
    }
    // A version-1 header alone is 55 bytes, a version-2 header 59: both read as their version.
    for (const auto& [size, version] : {std::pair{55u, 1}, std::pair{59u, 2}}) {
        std::vector<std::uint8_t> header(size, 0);
        header[0] = static_cast<std::uint8_t>('0' + version);
        Write(File("vog.d8a"), header);
        EXPECT_EQ(EventFileVersion(), version) << size;
        EXPECT_EQ(events::InspectEventFile(File("vog.d8a").string()).kind,
                  events::EventFileKind::kOldLayout);
    }
}

}  // namespace
