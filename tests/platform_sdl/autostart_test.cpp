// The login entry: scripts/install-autostart writes it into a temporary XDG_CONFIG_HOME (never the
// real home) and takes it away again.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int Shell(const std::string& command) {
    return std::system(command.c_str());
}

}  // namespace

TEST(Autostart, InstallsAnEntryForTheProgramAndRemovesIt) {
    const char* source = std::getenv("VOG_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const fs::path dir = fs::temp_directory_path() / ("vog-autostart-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path program = dir / "vog";
    { std::ofstream(program) << "#!/bin/sh\n"; }
    fs::permissions(program, fs::perms::owner_all);
    const std::string script = std::string(source) + "/scripts/install-autostart";
    const std::string env =
        "XDG_CONFIG_HOME=" + (dir / "config").string() + " HOME=" + dir.string() + " ";

    ASSERT_EQ(Shell(env + script + " " + program.string() + " >/dev/null"), 0);
    const fs::path entry = dir / "config" / "autostart" / "vog.desktop";
    const std::string text = Read(entry);
    EXPECT_NE(text.find("[Desktop Entry]"), std::string::npos);
    EXPECT_NE(text.find("\nExec=" + program.string() + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);

    // A path that is not a program is refused and leaves the entry as it was.
    EXPECT_NE(Shell(env + script + " " + (dir / "missing").string() + " >/dev/null 2>&1"), 0);
    EXPECT_EQ(Read(entry), text);

    ASSERT_EQ(Shell(env + script + " --remove >/dev/null"), 0);
    EXPECT_FALSE(fs::exists(entry));
    fs::remove_all(dir);
}
