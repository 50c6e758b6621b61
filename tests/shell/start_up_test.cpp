// The command line's reset argument and the program's directory and help path.
#include "shell/start_up.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks two pieces of start-up text handling against fixed inputs: the scan of the command line
// for a reset letter, and the split of the module path into a data directory and a help path.
// Neither needs a window or the platform.
TEST(CommandLine, AnNBeforeAnyTildeResets) {
    struct Case {
        const char* line;
        bool resets;
    };
    // The letter counts in either case and inside a word, so "Queen" resets through its last
    // letter. A tilde ends the search, so "x~n" does not.
    const Case cases[] = {
        {"", false},       {"N", true},       {"n", true},   {"/n", true},    {"-N", true},
        {"   now", true},  {"Queen", true},   {"~N", false}, {"x~n", false},  {"abc", false},
        {"  ~  N", false}, {"/reset", false}, {"~", false},  {"    ", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLineResets(c.line), c.resets) << '"' << c.line << '"';
}

TEST(CommandLine, OnlyTheFirst105CharactersAreLookedAt) {
    // The padding is one short of the limit, so the first N is the last character scanned and the
    // second lies just past it.
    const std::string padding(kCommandLineScanLength - 1, 'x');
    EXPECT_TRUE(CommandLineResets(padding + "N"));
    EXPECT_FALSE(CommandLineResets(padding + "xN"));
}

TEST(ModulePaths, TheDirectoryEndsAtTheLastSeparatorOfAnyKind) {
    struct Case {
        const char* module;
        const char* directory;
    };
    // The directory keeps its separator, so the help file name is appended directly; with no
    // separator it is empty.
    const Case cases[] = {
        {"/home/ann/.local/share/vog/vog", "/home/ann/.local/share/vog/"},
        {"C:\\VOG\\VOG.EXE", "C:\\VOG\\"},
        {"C:VOG.EXE", "C:"},
        {"/a\\b/vog", "/a\\b/"},
        {"vog", ""},
    };
    for (const Case& c : cases) {
        const ModulePaths paths = ModulePathsOf(c.module);
        EXPECT_EQ(paths.dataDirectory, c.directory) << c.module;
        EXPECT_EQ(paths.helpPath, std::string(c.directory) + "vog.hlp") << c.module;
    }
}

TEST(ModulePaths, ALongLinuxDirectoryStillGetsTheHelpFile) {
    const std::string directory = "/home/" + std::string(200, 'd') + "/";
    EXPECT_EQ(ModulePathsOf(directory + "vog").helpPath, directory + "vog.hlp");
}

TEST(ModulePaths, ADirectoryTooLongForTheBufferGetsAHelpPathNamingNoFile) {
    // The separator at position 4083: 4083 + 13 is not below 4096; at 4082 it is.
    const std::string directory = "/" + std::string(kModulePathBufferSize - 14, 'd') + "/";
    // The directory stays whole; only the file name gives way to the question mark.
    EXPECT_EQ(ModulePathsOf(directory + "v").helpPath, directory + "?");
    const std::string shorter = "/" + std::string(kModulePathBufferSize - 15, 'd') + "/";
    EXPECT_EQ(ModulePathsOf(shorter + "v").helpPath, shorter + "vog.hlp");
}

}  // namespace
