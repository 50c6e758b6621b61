// The start's repair of the UID map: a kill after Compress Events replaced the event file but
// before the map followed it leaves the map naming the old slots; the next start brings it in
// step by content, each UID on its event.
#include "shell/uid_map_repair.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "events/event_digest.h"
#include "platform/platform.h"
#include "records/data_paths.h"
#include "records/uid_map.h"
#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"

namespace {

namespace fs = std::filesystem;
using records::uidmap::Kind;

TEST(UidMapRepair, AMapLeftBehindByAKillIsBroughtInStepAtTheStart) {
    const fs::path home = scenario::FreshDirectory("vog-uid-repair");
    platform::StartForTests();
    BuildDataPaths(home.string() + "/");
    const EventRecord a = scenario::MakeEvent("a", 1, 1, 0);
    const EventRecord b = scenario::MakeEvent("b", 2, 2, 0);
    // The map as it was before the compression: b in slot 3.
    records::uidmap::Map map = records::uidmap::Load(records::uidmap::MapPath()).map;
    map.Add(Kind::Event, 1, events::ContentDigest(a), "uid-a");
    map.Add(Kind::Event, 3, events::ContentDigest(b), "uid-b", "etag=1");
    map.generation[0] = 1;
    ASSERT_TRUE(records::uidmap::Save(records::uidmap::MapPath(), map));
    // The compressed file: b in slot 2.
    scenario::WriteEventFile(home / "vog.d8a", {a, b});
    RepairUidMap();
    const auto after = records::uidmap::Load(records::uidmap::MapPath());
    ASSERT_TRUE(after.ok);
    ASSERT_EQ(after.map.entries.size(), 2u);
    EXPECT_EQ(after.map.Uid(after.map.entries[1]), "uid-b");
    EXPECT_EQ(after.map.entries[1].slot, 2);
    EXPECT_EQ(after.map.Fields(after.map.entries[1]), "etag=1");
    EXPECT_EQ(after.map.generation[0], records::uidmap::FileDigest(DataFilePaths().eventFile));
    // In step, a second start writes nothing.
    const auto written = fs::last_write_time(home / "vog.uid");
    const std::string text = scenario::ReadText(home / "vog.uid");
    RepairUidMap();
    EXPECT_EQ(scenario::ReadText(home / "vog.uid"), text);
    EXPECT_EQ(fs::last_write_time(home / "vog.uid"), written);
    records::ResetDataPaths();
    platform::ResetForTests();
    fs::remove_all(home);
}

}  // namespace
