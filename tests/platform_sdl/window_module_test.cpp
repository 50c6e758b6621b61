// The window module is loaded only for a window: a headless run of the program maps none of the
// desktop's libraries, and a program whose module is missing says why and ends.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WindowModuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vog-window-module-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir / "home");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `program` with the settings, standard error into dir/err; its exit code.
    int Run(const std::string& program, const std::string& settings) const {
        const std::string command =
            "env -u DISPLAY -u WAYLAND_DISPLAY " + settings +
            " VOG_HOME=" + (dir / "home").string() +
            " VOG_CLOCK='2026-12-22 09:00' VOG_TRANSCRIPT=" + (dir / "transcript").string() + " " +
            program + " 2>" + (dir / "err").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
};

TEST_F(WindowModuleTest, AHeadlessRunMapsNoDesktopLibrary) {
    ASSERT_EQ(Run(VOG_PROGRAM, "LD_DEBUG=files VOG_BACKEND=headless"), 0);
    const std::string loads = Read(dir / "err");
    ASSERT_NE(loads.find("file=libc.so"), std::string::npos) << "the loader's log is there";
    for (const char* library : {"vog-sdl.so", "libSDL2", "libwayland", "libpulse", "libasound",
                                "libsystemd", "libdbus", "libcups"}) {
        EXPECT_EQ(loads.find(library), std::string::npos) << library << " is mapped";
    }
    // A shared cairo (the sanitizer build's) brings the X client libraries along.
    if (VOG_CAIRO_STATIC) {
        for (const char* library : {"libX11", "libxcb"}) {
            EXPECT_EQ(loads.find(library), std::string::npos) << library << " is mapped";
        }
    }
    // With the font libraries and the C++ runtime linked in, the C library and libm are all.
    if (VOG_ALL_STATIC) {
        std::istringstream lines(loads);
        for (std::string line; std::getline(lines, line);) {
            const std::size_t file = line.find("file=");
            if (file == std::string::npos || line.find("needed by") == std::string::npos) continue;
            const std::string name = line.substr(file + 5, line.find(' ', file) - file - 5);
            EXPECT_TRUE(name == "libc.so.6" || name == "libm.so.6") << name << " is mapped";
        }
    }
    EXPECT_NE(Read(dir / "transcript").find("exit 0"), std::string::npos);
}

TEST_F(WindowModuleTest, WithoutItsModuleTheProgramSaysWhyAndEndsTouchingNothing) {
    const fs::path alone = dir / "bin" / "vog";
    fs::create_directories(alone.parent_path());
    fs::copy_file(VOG_PROGRAM, alone);
    EXPECT_EQ(Run(alone.string(), "VOG_BACKEND=sdl DBUS_SESSION_BUS_ADDRESS=unix:path=" +
                                      (dir / "no-bus").string()),
              1);
    const std::string err = Read(dir / "err");
    EXPECT_NE(err.find("cannot open a window: no window module vog-sdl.so at " +
                       (dir / "bin" / "vog-sdl.so").string()),
              std::string::npos)
        << err;
    EXPECT_TRUE(fs::is_empty(dir / "home")) << "no data file is made";
    EXPECT_FALSE(fs::exists(dir / "transcript"));
}

}  // namespace
