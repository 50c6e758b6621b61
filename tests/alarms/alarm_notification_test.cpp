// An alarm that fires in a real window on an X display of the test's own sends its desktop
// notification to the session bus: a bus and a notification server of the test's own record the
// summary (the alarm's time), the body (its notice), the icon and desktop entry, and the close
// that follows when the alarm dialog's OK is clicked. Without a bus the alarm still fires.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "alarms/alarm_file.h"
#include "alarms/alarm_record.h"
#include "tests/platform_notify/session_bus.h"
#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"

namespace {

namespace fs = std::filesystem;
using namespace alarms;
using testbus::ReadAll;
using testbus::WaitFor;

std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 256> chunk{};
        while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) out += chunk.data();
        pclose(pipe);
    }
    return out;
}

bool Have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class AlarmOnScreen : public testing::Test {
  protected:
    void SetUp() override {
        if (!Have("Xvfb") || !testbus::HaveDbusDaemon()) {
            GTEST_SKIP() << "Xvfb or dbus-daemon is not installed";
        }
        dir = scenario::FreshDirectory("vog-alarm-screen");
        home = dir / "home";
        fs::create_directories(home);
        scenario::WriteEventFile(home / "vog.d8a", {});
        const std::ofstream oldEvents(home / "vog.sav", std::ios::binary);
        std::ofstream(home / "vog.ini") << "[vog]\nNotice=NoNotice\nDisplay=Standard\n";
        WriteAlarm(600, "Call Ren\xe9 about the van");
        xvfb = std::make_unique<testbus::Child>(
            std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24",
                                     "-nolisten", "tcp"},
            dir / "display", std::vector<std::string>{}, dir / "xvfb.err");
        ASSERT_TRUE(
            WaitFor([&] { return ReadAll(dir / "display").find('\n') != std::string::npos; },
                    std::chrono::seconds(10)));
        display = ":" + ReadAll(dir / "display").substr(0, ReadAll(dir / "display").find('\n'));
    }
    void TearDown() override {
        program.reset();
        bus.reset();
        xvfb.reset();
        if (!HasFailure() && !dir.empty()) fs::remove_all(dir);
    }

    void WriteAlarm(int time, const char* notice) const {
        std::vector<std::uint8_t> bytes;
        for (int n = 0; n < kAlarmFileRecords; ++n) {
            AlarmRecord a = BlankAlarm();
            if (n == 0) {
                a.inUse = 1;
                a.onDisk = 1;
                a.fileRecord = 0;
                a.time = static_cast<std::int16_t>(time);
                a.SetNotice(notice);
            }
            const AlarmBytes b = EncodeAlarm(a);
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
        std::ofstream(home / "vog.ala", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    // The program in a real window, its clock at the alarm's minute, on `busAddress`.
    void StartProgram(const std::string& busAddress) {
        program = std::make_unique<testbus::Child>(
            std::vector<std::string>{VOG_PROGRAM}, dir / "program.out",
            std::vector<std::string>{"DISPLAY=" + display, "VOG_BACKEND=sdl",
                                     "VOG_HOME=" + home.string(), "VOG_CLOCK=2026-12-22 10:00:00",
                                     "VOG_TRANSCRIPT=" + (dir / "transcript.txt").string(),
                                     "SDL_AUDIODRIVER=dummy", "LC_ALL=C",
                                     "DBUS_SESSION_BUS_ADDRESS=" + busAddress});
        ASSERT_TRUE(program->Started());
    }
    bool AlarmDialogShown() const {
        return WaitFor(
            [&] {
                return ReadAll(dir / "transcript.txt").find("open DLG_VIEWALARM \"Alarm\"") !=
                       std::string::npos;
            },
            std::chrono::seconds(10));
    }

    fs::path dir;
    fs::path home;
    std::string display;
    std::unique_ptr<testbus::Child> xvfb;
    std::unique_ptr<testbus::SessionBus> bus;
    std::unique_ptr<testbus::Child> program;
};

// DLG_VIEWALARM: 224x76 template units, its OK button at 90,50, 44x22.
constexpr int kAlarmUnitsWide = 224, kAlarmUnitsHigh = 76;
constexpr int kOkCenterX = 90 + 44 / 2, kOkCenterY = 50 + 22 / 2;

TEST_F(AlarmOnScreen, ANotificationClosedWithItsDialog) {
    if (!Have("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    bus = std::make_unique<testbus::SessionBus>(dir / "bus");
    ASSERT_TRUE(bus->Ready());
    const fs::path log = dir / "notifications.log";
    ASSERT_TRUE(bus->StartServer(NOTIFICATION_SERVER, log));
    StartProgram(bus->Address());
    ASSERT_TRUE(AlarmDialogShown()) << ReadAll(dir / "transcript.txt");
    ASSERT_TRUE(WaitFor([&] { return !ReadAll(log).empty(); }, std::chrono::seconds(10)));
    EXPECT_EQ(ReadAll(log),
              "Notify\tDate Vog\tvog\t10:00 AM\tCall Ren\xc3\xa9 about the van\t1\tvog\t0\t1\n");
    const std::string transcript = ReadAll(dir / "transcript.txt");
    EXPECT_NE(transcript.find("notify \"10:00 AM\" \"Call Ren\xc3\xa9 about the van\""),
              std::string::npos);

    // OK, clicked where the dialog shows it: the dialog closes, and its notification with it.
    const std::string xdotool = "DISPLAY=" + display + " xdotool ";
    std::string id;
    ASSERT_TRUE(WaitFor(
        [&] {
            id = Capture(xdotool + "search --onlyvisible --name '^Alarm$' 2>/dev/null");
            return !id.empty();
        },
        std::chrono::seconds(10)));
    id = id.substr(0, id.find('\n'));
    const std::string geometry = Capture(xdotool + "getwindowgeometry --shell " + id);
    const auto value = [&](const std::string& key) {
        const auto at = geometry.find(key + "=");
        return at == std::string::npos ? 0 : std::atoi(geometry.c_str() + at + key.size() + 1);
    };
    const int width = value("WIDTH");
    const int height = value("HEIGHT");
    ASSERT_GT(width, 0) << geometry;
    const int x = value("X") + kOkCenterX * width / kAlarmUnitsWide;
    const int y = value("Y") + kOkCenterY * height / kAlarmUnitsHigh;
    std::system((xdotool + "mousemove " + std::to_string(x) + " " + std::to_string(y) +
                 " sleep 0.1 click 1 >/dev/null 2>&1")
                    .c_str());
    ASSERT_TRUE(WaitFor([&] { return ReadAll(log).find("CloseNotification") != std::string::npos; },
                        std::chrono::seconds(10)))
        << ReadAll(dir / "transcript.txt");
    EXPECT_EQ(ReadAll(log).substr(ReadAll(log).find('\n') + 1), "CloseNotification\t1\n");
    EXPECT_NE(ReadAll(dir / "transcript.txt").find("close DLG_VIEWALARM 1"), std::string::npos);
}

TEST_F(AlarmOnScreen, WithoutABusTheAlarmStillFires) {
    StartProgram("unix:path=" + (dir / "no-bus").string());
    ASSERT_TRUE(AlarmDialogShown()) << ReadAll(dir / "transcript.txt");
    const std::string transcript = ReadAll(dir / "transcript.txt");
    EXPECT_NE(transcript.find("notify \"10:00 AM\""), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("fail"), std::string::npos) << transcript;
    EXPECT_EQ(ReadAll(dir / "program.out"), "");
}

}  // namespace
