/*
 * Checks where the data and settings directories come from: VOG_HOME first, then the XDG
 * variables, then HOME. The answers are remembered, so an environment override counts only once
 * paths::Reset has been called after it.
 */
#include "platform/system/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_home.h"

namespace fs = std::filesystem;
namespace paths = platform::paths;
using vogtest::ScopedEnv;

class Paths : public vogtest::TempHome {};

TEST_F(Paths, VogHomeHoldsDataAndSettingsAndIsMadeOnFirstUse) {
    const std::string nested = Path("a/b");
    ScopedEnv home("VOG_HOME", nested.c_str());
    paths::Reset();
    EXPECT_EQ(paths::DataDir(), nested + "/");
    EXPECT_EQ(paths::ConfigDir(), nested + "/");
    EXPECT_TRUE(fs::is_directory(nested));

    // The same directory named with a closing slash must not end in two.
    ScopedEnv slashed("VOG_HOME", (nested + "/").c_str());
    paths::Reset();
    EXPECT_EQ(paths::DataDir(), nested + "/");
}

TEST_F(Paths, WithoutVogHomeTheXdgDirectoriesAreUsed) {
    ScopedEnv noHome("VOG_HOME", nullptr);
    ScopedEnv data("XDG_DATA_HOME", Path("data").c_str());
    ScopedEnv config("XDG_CONFIG_HOME", Path("config").c_str());
    paths::Reset();
    EXPECT_EQ(paths::DataDir(), Path("data") + "/vog/");
    EXPECT_EQ(paths::ConfigDir(), Path("config") + "/vog/");
    EXPECT_TRUE(fs::is_directory(Path("data/vog")));
    EXPECT_TRUE(fs::is_directory(Path("config/vog")));
}

TEST_F(Paths, UnsetOrRelativeXdgDirectoriesFallBackUnderHome) {
    ScopedEnv noHome("VOG_HOME", nullptr);
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    // The XDG rules say a relative path is to be ignored, so this counts as unset.
    ScopedEnv config("XDG_CONFIG_HOME", "relative/config");
    ScopedEnv home("HOME", Dir().c_str());
    paths::Reset();
    EXPECT_EQ(paths::DataDir(), Path(".local/share/vog/"));
    EXPECT_EQ(paths::ConfigDir(), Path(".config/vog/"));
}

TEST_F(Paths, ADirectoryThatCannotBeMadeIsStillNamed) {
    // /dev/null is not a directory, so nothing can be made beneath it, even by root.
    ScopedEnv home("VOG_HOME", "/dev/null/vog");
    paths::Reset();
    EXPECT_EQ(paths::DataDir(), "/dev/null/vog/");
}

TEST_F(Paths, ResetRereadsTheEnvironment) {
    // This first call makes the paths code remember an answer, which the override below must not
    // disturb before the reset.
    const std::string first = paths::DataDir();
    ScopedEnv home("VOG_HOME", Path("other").c_str());
    EXPECT_EQ(paths::DataDir(), first);  // remembered until reset
    paths::Reset();
    EXPECT_EQ(paths::DataDir(), Path("other") + "/");
}
