// Which command lines the program answers itself before it starts, and what it says.
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace {

using Kind = CommandLineAnswer::Kind;

// Each row gives a raw command line, the kind of answer expected and the word that answer must
// carry. Words without two leading dashes are passed over, so "  N  --version" still answers
// Version, while "-h" simply starts the program. The first double-dash word settles it: "--version
// --help" is Version, "--frobnicate --help" is Refused. Matching is exact and case-sensitive, and
// a refused word comes back whole, as "--help=yes" does.
TEST(CommandLineAnswer, TheFirstDoubleDashWordDecidesAndTheProgramsOwnFormsStart) {
    struct Case {
        const char* line;
        Kind kind;
        const char* word;
    };
    const Case cases[] = {
        {"", Kind::Start, ""},
        {"N", Kind::Start, ""},
        {"-n", Kind::Start, ""},
        {"/N ~", Kind::Start, ""},
        {"-h", Kind::Start, ""},
        {"x~N -", Kind::Start, ""},
        {"--help", Kind::Help, ""},
        {"  N  --version", Kind::Version, ""},
        {"--version --help", Kind::Version, ""},
        {"--help --frobnicate", Kind::Help, ""},
        {"--frobnicate --help", Kind::Refused, "--frobnicate"},
        {"--", Kind::Refused, "--"},
        {"--HELP", Kind::Refused, "--HELP"},
        {"--help=yes", Kind::Refused, "--help=yes"},
    };
    for (const Case& c : cases) {
        const CommandLineAnswer answer = AnswerCommandLine(c.line);
        EXPECT_EQ(answer.kind, c.kind) << '"' << c.line << '"';
        // Checked for every row, so the word must be empty whenever nothing is refused.
        EXPECT_EQ(answer.word, c.word) << '"' << c.line << '"';
    }
}

TEST(CommandLineAnswer, TheUsageNamesTheArgumentsTheEnvironmentAndTheFiles) {
    const std::string usage = UsageText();
    for (const char* part : {"Usage: vog", "--help", "--version", "~", "VOG_HOME", "VOG_BACKEND",
                             "VOG_CLOCK", "VOG_SCRIPT", "VOG_TRANSCRIPT", "XDG_DATA_HOME",
                             "XDG_CONFIG_HOME", "vog.d8a", "vog.ini", "win.ini", "Exit status"}) {
        // Only presence is checked, so the usage may be reordered or reworded around these names.
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(RefusalText("--x"), "vog: unknown option --x\n");
    EXPECT_TRUE(VersionText().starts_with("vog ")) << VersionText();
}

}  // namespace
