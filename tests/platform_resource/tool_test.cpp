// vog-rc stops the build on a broken script, naming the file and line, and writes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the real vog-rc program through the shell and judges it by its exit status, its stderr and
// the files it leaves. The fixture gives each test a directory of its own and removes it with
// everything inside afterwards. Run writes the script there, starts the tool and collects the
// messages; the test then reads the output itself. The header test builds its own command line,
// because it needs the --names option and other file names.
class VogRc : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fresh directory each run: other build directories may run this test at the same time.
        std::random_device random;
        dir_ = fs::temp_directory_path() /
               ("vog-rc-test-" + std::to_string(random()) + "-" + std::to_string(random()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the tool on `script`; returns its exit status and fills `messages` with stderr.
    int Run(const std::string& script, std::string& messages) {
        // The tests look for this file name in the messages and in the generated source.
        const fs::path in = dir_ / "input.rc";
        // The stream is a temporary, so the file is flushed and closed before the tool starts.
        // Binary mode keeps the bytes as given, on which the expected block length depends.
        std::ofstream(in, std::ios::binary) << script;
        const fs::path err = dir_ / "stderr.txt";
        // The paths are quoted in case the temporary directory has a space in its name.
        const std::string command = std::string("\"") + VOG_RC_PATH + "\" \"" + in.string() +
                                    "\" \"" + out().string() + "\" 2> \"" + err.string() + "\"";
        // The form of this status depends on the system, so the tests compare it with 0 and
        // nothing else.
        const int status = std::system(command.c_str());
        std::ifstream read(err);
        std::ostringstream text;
        text << read.rdbuf();
        messages = text.str();
        return status;
    }
    // The fixture never creates this file: if it exists, the tool wrote it.
    fs::path out() const { return dir_ / "out.cpp"; }

    fs::path dir_;
};

TEST_F(VogRc, ABrokenScriptFailsWithFileAndLine) {
    std::string messages;
    // BOLD stands on the third line of the script, hence the 3 in the expected message.
    EXPECT_NE(Run("MENU M\n  ITEM \"a\" 1\n  ITEM \"b\" 2 BOLD\nEND\n", messages), 0);
    const std::string expected = (dir_ / "input.rc").string() + ":3: unknown menu flag BOLD";
    EXPECT_NE(messages.find(expected), std::string::npos) << messages;
    EXPECT_FALSE(fs::exists(out()));
}

TEST_F(VogRc, AGoodScriptBecomesASourceThatRegistersIt) {
    std::string messages;
    // The block runs from offset 0 to the end: "MENU M" and "END" with their line feeds make 7 + 4
    // = 11 bytes.
    ASSERT_EQ(Run("MENU M\nEND\n", messages), 0) << messages;
    std::ifstream read(out());
    std::ostringstream text;
    text << read.rdbuf();
    EXPECT_NE(text.str().find("RegisterScript"), std::string::npos);
    // The opening quote stands right before the name, so the script is registered without its
    // directory.
    EXPECT_NE(text.str().find("\"input.rc\""), std::string::npos);
    // The index: kind, name, offset and length of the block, line.
    EXPECT_NE(text.str().find("{Kind::Menu, \"M\", 0, 11, 1}"), std::string::npos) << text.str();
    EXPECT_FALSE(fs::exists(dir_ / "out.cpp.tmp"));
}

TEST_F(VogRc, TheNamesBecomeAHeaderOfConstants) {
    const fs::path in = dir_ / "names.rc";
    std::ofstream(in, std::ios::binary)
        << "COMMANDS C\n  CM_ADD 1\nEND\nDIALOG DLG_EDITDATE 0 0 1 1\n"
           "  CONTROL 113 NOTICE \"EDIT\" \"\" 0 0 1 1\nEND\n";
    const fs::path header = dir_ / "names.h";
    const std::string command = std::string("\"") + VOG_RC_PATH + "\" --names \"" + in.string() +
                                "\" \"" + header.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream read(header);
    std::ostringstream text;
    text << read.rdbuf();
    EXPECT_NE(text.str().find("#pragma once"), std::string::npos);
    EXPECT_NE(text.str().find("inline constexpr std::uint16_t CM_ADD = 1;"), std::string::npos)
        << text.str();
    // A control's constant is prefixed with its dialog's name, since another dialog may use the
    // same control name for a different number.
    EXPECT_NE(text.str().find("inline constexpr int DLG_EDITDATE_NOTICE = 113;"), std::string::npos)
        << text.str();
}

}  // namespace
