// An alarm that fires in a real window on an X display of the test's own sends its desktop
// notification to the session bus: a bus and a notification server of the test's own record the
// summary (the alarm's time), the body (its notice), the icon and desktop entry, its actions, and
// the close that follows when the alarm dialog's OK is clicked. The dialog's Snooze, seen whole
// in a screenshot, puts the alarm off; the server's ActionInvoked and NotificationClosed answer
// the dialog as its buttons do, or leave it. Without a bus the alarm still fires.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "alarms/alarm_file.h"
#include "alarms/alarm_record.h"
#include "tests/platform_notify/server_control.h"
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

// What is drawn dark in a box of a screenshot: the pixels of the text inside it, and how far the
// text keeps from the box's left and right edges.
struct Ink {
    bool read = false;
    int text = 0;
    int left = 0;
    int right = 0;
};

Ink InkIn(const fs::path& png, int x, int y, int width, int height) {
    Ink ink;
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_width(image) < x + width ||
        cairo_image_surface_get_height(image) < y + height) {
        cairo_surface_destroy(image);
        return ink;
    }
    cairo_surface_flush(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const auto dark = [&](int px, int py) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel,
                    data + static_cast<std::ptrdiff_t>(py) * stride + std::ptrdiff_t{px} * 4,
                    sizeof pixel);
        return ((pixel >> 16) & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 &&
               (pixel & 0xFF) < 0x80;
    };
    // The rows of the middle half, where the label is and the frame's top and bottom are not;
    // the frame's own columns (a few pixels at each side) are left out.
    constexpr int kFrame = 3;
    int first = -1;
    int last = -1;
    for (int px = x + kFrame; px < x + width - kFrame; ++px) {
        for (int py = y + height / 4; py < y + height * 3 / 4; ++py) {
            if (!dark(px, py)) continue;
            ++ink.text;
            if (first < 0) first = px;
            last = px;
        }
    }
    cairo_surface_destroy(image);
    ink.read = true;
    ink.left = first < 0 ? 0 : first - x;
    ink.right = last < 0 ? 0 : x + width - 1 - last;
    return ink;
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
        // Opening the stream is enough to create an empty "vog.sav".
        const std::ofstream oldEvents(home / "vog.sav", std::ios::binary);
        std::ofstream(home / "vog.ini") << "[vog]\nNotice=NoNotice\nDisplay=Standard\n";
        // The notice is stored with the single byte E9 for its accented letter, which the
        // notification test later expects as UTF-8.
        WriteAlarm(600, "Call Ren\xe9 about the van");
        // With -displayfd 1 the server picks a free display number itself and writes it, with a
        // newline, to its standard output, so parallel runs need not agree on a number.
        xvfb = std::make_unique<testbus::Child>(
            std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24",
                                     "-nolisten", "tcp"},
            dir / "display", std::vector<std::string>{}, dir / "xvfb.err");
        // Waiting for the newline, not just for some text, avoids reading half a number, such as
        // "1" of "12".
        ASSERT_TRUE(
            WaitFor([&] { return ReadAll(dir / "display").find('\n') != std::string::npos; },
                    std::chrono::seconds(10)));
        display = ":" + ReadAll(dir / "display").substr(0, ReadAll(dir / "display").find('\n'));
    }
    void TearDown() override {
        // The program ends first, while the bus and the display it is connected to still exist.
        program.reset();
        bus.reset();
        xvfb.reset();
        // TearDown also runs after a skipped SetUp, when dir is still empty. A failed test keeps
        // its directory with the transcript and logs.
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
    // The program in a real window, its clock at `clock` (the alarm's minute), on `busAddress`.
    void StartProgram(const std::string& busAddress,
                      const std::string& clock = "2026-12-22 10:00:00") {
        // Each run's output apart: program.out, then program-2.out, ...
        ++runs;
        const std::string out =
            runs == 1 ? "program.out" : "program-" + std::to_string(runs) + ".out";
        program.reset();
        program = std::make_unique<testbus::Child>(
            std::vector<std::string>{VOG_PROGRAM}, dir / out,
            std::vector<std::string>{
                "DISPLAY=" + display, "VOG_BACKEND=sdl", "VOG_HOME=" + home.string(),
                "VOG_CLOCK=" + clock, "VOG_TRANSCRIPT=" + (dir / "transcript.txt").string(),
                "SDL_AUDIODRIVER=dummy", "LC_ALL=C", "DBUS_SESSION_BUS_ADDRESS=" + busAddress});
        ASSERT_TRUE(program->Started());
    }
    bool InTranscript(const std::string& line) const {
        return WaitFor(
            [&] { return ReadAll(dir / "transcript.txt").find(line) != std::string::npos; },
            std::chrono::seconds(10));
    }
    // The alarm dialog's window on the display, and where it is.
    struct Placed {
        std::string id;
        int x = 0, y = 0, width = 0, height = 0;
    };
    Placed AlarmWindow() const {
        const std::string xdotool = "DISPLAY=" + display + " xdotool ";
        Placed w;
        WaitFor(
            [&] {
                w.id = Capture(xdotool + "search --onlyvisible --name '^Alarm$' 2>/dev/null");
                return !w.id.empty();
            },
            std::chrono::seconds(10));
        w.id = w.id.substr(0, w.id.find('\n'));
        if (w.id.empty()) return w;
        const std::string geometry = Capture(xdotool + "getwindowgeometry --shell " + w.id);
        const auto value = [&](const std::string& key) {
            const auto at = geometry.find(key + "=");
            return at == std::string::npos ? 0 : std::atoi(geometry.c_str() + at + key.size() + 1);
        };
        w = {w.id, value("X"), value("Y"), value("WIDTH"), value("HEIGHT")};
        return w;
    }
    // A click at template units `ux`,`uy` of the alarm dialog.
    void ClickAt(const Placed& w, int ux, int uy) const {
        const int x = w.x + ux * w.width / kAlarmUnitsWide;
        const int y = w.y + uy * w.height / kAlarmUnitsHigh;
        std::system(("DISPLAY=" + display + " xdotool mousemove " + std::to_string(x) + " " +
                     std::to_string(y) + " sleep 0.1 click 1 >/dev/null 2>&1")
                        .c_str());
    }
    // The notification id the server gave the first Notify of `log`.
    static std::uint32_t FirstId(const std::string& log) {
        const std::string line = log.substr(0, log.find('\n'));
        std::size_t field = 0;
        for (int tabs = 0; tabs < 8 && field != std::string::npos; ++tabs)
            field = line.find('\t', field + 1);
        return static_cast<std::uint32_t>(std::atoi(line.c_str() + field + 1));
    }

    // DLG_VIEWALARM: 224x76 template units; OK at 58,50 and Snooze at 114,50, 44 and 52 wide,
    // 22 high.
    static constexpr int kAlarmUnitsWide = 224, kAlarmUnitsHigh = 76;
    static constexpr int kOkCenterX = 58 + 44 / 2, kButtonsCenterY = 50 + 22 / 2;
    static constexpr int kSnoozeLeft = 114, kSnoozeTop = 50, kSnoozeWide = 52, kSnoozeHigh = 22;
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
    int runs = 0;
    std::string display;
    std::unique_ptr<testbus::Child> xvfb;
    std::unique_ptr<testbus::SessionBus> bus;
    std::unique_ptr<testbus::Child> program;
};

constexpr char kActions[] = "default=Show,snooze=Snooze,dismiss=Dismiss";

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
              "Notify\tDate Vog\tvog\t10:00 AM\tCall Ren\xc3\xa9 about the van\t1\tvog\t0\t1\t" +
                  std::string(kActions) + "\n");
    const std::string transcript = ReadAll(dir / "transcript.txt");
    EXPECT_NE(transcript.find("notify \"10:00 AM\" \"Call Ren\xc3\xa9 about the van\" "
                              "actions=snooze,dismiss"),
              std::string::npos);

    // OK, clicked where the dialog shows it: the dialog closes, and its notification with it.
    const Placed alarm = AlarmWindow();
    ASSERT_GT(alarm.width, 0);
    ClickAt(alarm, kOkCenterX, kButtonsCenterY);
    ASSERT_TRUE(WaitFor([&] { return ReadAll(log).find("CloseNotification") != std::string::npos; },
                        std::chrono::seconds(10)))
        << ReadAll(dir / "transcript.txt");
    EXPECT_EQ(ReadAll(log).substr(ReadAll(log).find('\n') + 1), "CloseNotification\t1\n");
    EXPECT_NE(ReadAll(dir / "transcript.txt").find("close DLG_VIEWALARM 1"), std::string::npos);
}

// Snooze, seen whole on the screen and clicked: the dialog and its notification close, and the
// alarm rings again a minute later (SnoozeMinutes=1) with a new notification.
TEST_F(AlarmOnScreen, TheSnoozeButtonShowsWholeAndPutsTheAlarmOff) {
    if (!Have("xdotool") || !Have("import")) GTEST_SKIP() << "xdotool or import is not installed";
    std::ofstream(home / "vog.ini")
        << "[vog]\nNotice=NoNotice\nDisplay=Standard\nSnoozeMinutes=1\n";
    bus = std::make_unique<testbus::SessionBus>(dir / "bus");
    ASSERT_TRUE(bus->Ready());
    const fs::path log = dir / "notifications.log";
    ASSERT_TRUE(bus->StartServer(NOTIFICATION_SERVER, log));
    StartProgram(bus->Address(), "2026-12-22 10:00:50");
    ASSERT_TRUE(AlarmDialogShown()) << ReadAll(dir / "transcript.txt");
    const Placed alarm = AlarmWindow();
    ASSERT_GT(alarm.width, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the last upload drawn
    const fs::path shot = dir / "alarm-dialog.png";
    std::system(
        ("DISPLAY=" + display + " import -window " + alarm.id + " " + shot.string()).c_str());
    std::error_code ignored;
    fs::copy_file(shot, fs::path(VOG_SHOT_DIR) / shot.filename(),
                  fs::copy_options::overwrite_existing, ignored);
    // The label lies inside the button's face: no dark pixel on the columns just inside its
    // frame, and dark pixels (the text) between them.
    const Ink ink = InkIn(shot, kSnoozeLeft * alarm.width / kAlarmUnitsWide,
                          kSnoozeTop * alarm.height / kAlarmUnitsHigh,
                          kSnoozeWide * alarm.width / kAlarmUnitsWide,
                          kSnoozeHigh * alarm.height / kAlarmUnitsHigh);
    ASSERT_TRUE(ink.read) << shot;
    EXPECT_GT(ink.text, 20) << shot;
    EXPECT_GT(ink.left, 4) << shot;
    EXPECT_GT(ink.right, 4) << shot;

    ClickAt(alarm, kSnoozeLeft + kSnoozeWide / 2, kSnoozeTop + kSnoozeHigh / 2);
    ASSERT_TRUE(InTranscript("close DLG_VIEWALARM 120")) << ReadAll(dir / "transcript.txt");
    ASSERT_TRUE(WaitFor(
        [&] {
            const std::string text = ReadAll(log);
            return std::count(text.begin(), text.end(), '\n') >= 3;
        },
        std::chrono::seconds(30)))
        << ReadAll(log) << ReadAll(dir / "transcript.txt");
    EXPECT_EQ(
        ReadAll(log),
        "Notify\tDate Vog\tvog\t10:00 AM\tCall Ren\xc3\xa9 about the van\t1\tvog\t0\t1\t" +
            std::string(kActions) +
            "\nCloseNotification\t1\n"
            "Notify\tDate Vog\tvog\t10:00 AM\tCall Ren\xc3\xa9 about the van\t1\tvog\t0\t2\t" +
            std::string(kActions) + "\n");
    EXPECT_TRUE(AlarmWindow().width > 0);
    EXPECT_EQ(ReadAll(dir / "program.out"), "");
}

// The server's signals, as a desktop sends them when the user acts on the notification: Snooze
// and Dismiss close the dialog as its buttons would (and the program closes the notification);
// the notification closed alone leaves the dialog, which OK then closes without a close call.
TEST_F(AlarmOnScreen, TheNotificationsSignalsAnswerTheDialog) {
    struct Case {
        const char* action;  // null: the notification closed without an action
        const char* closed;
    };
    bus = std::make_unique<testbus::SessionBus>(dir / "bus");
    ASSERT_TRUE(bus->Ready());
    const fs::path log = dir / "notifications.log";
    ASSERT_TRUE(bus->StartServer(NOTIFICATION_SERVER, log));
    for (const Case& c : {Case{"snooze", "close DLG_VIEWALARM 120"},
                          Case{"dismiss", "close DLG_VIEWALARM 1"}, Case{nullptr, nullptr}}) {
        const std::string name = c.action != nullptr ? c.action : "closed alone";
        const std::size_t before = ReadAll(log).size();
        const auto logged = [&] { return ReadAll(log).substr(before); };
        StartProgram(bus->Address());
        ASSERT_TRUE(AlarmDialogShown()) << ReadAll(dir / "transcript.txt");
        ASSERT_TRUE(WaitFor([&] { return !logged().empty(); }, std::chrono::seconds(10)));
        const std::uint32_t id = FirstId(logged());
        const std::string closeCall = "CloseNotification\t" + std::to_string(id);
        if (c.action != nullptr) {
            ASSERT_TRUE(testbus::InvokeAction(bus->Address(), id, c.action));
            EXPECT_TRUE(InTranscript(c.closed)) << name << "\n" << ReadAll(dir / "transcript.txt");
            EXPECT_TRUE(WaitFor([&] { return logged().find(closeCall) != std::string::npos; },
                                std::chrono::seconds(10)))
                << name << "\n"
                << logged();
        } else if (Have("xdotool")) {
            ASSERT_TRUE(testbus::DismissNotification(bus->Address(), id));
            std::this_thread::sleep_for(std::chrono::seconds(1));
            EXPECT_EQ(ReadAll(dir / "transcript.txt").find("close DLG_VIEWALARM"),
                      std::string::npos);
            const Placed alarm = AlarmWindow();
            ASSERT_GT(alarm.width, 0);
            ClickAt(alarm, kOkCenterX, kButtonsCenterY);
            EXPECT_TRUE(InTranscript("close DLG_VIEWALARM 1"));
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_EQ(logged().find("CloseNotification"), std::string::npos) << logged();
        }
        program.reset();
        EXPECT_EQ(
            ReadAll(dir / ("program" + (runs == 1 ? "" : "-" + std::to_string(runs)) + ".out")), "")
            << name;
    }
}

TEST_F(AlarmOnScreen, WithoutABusTheAlarmStillFires) {
    // Nothing creates this socket in the fresh directory, so connecting to the bus has to fail.
    StartProgram("unix:path=" + (dir / "no-bus").string());
    ASSERT_TRUE(AlarmDialogShown()) << ReadAll(dir / "transcript.txt");
    const std::string transcript = ReadAll(dir / "transcript.txt");
    // The transcript carries the notify line even though no server could receive it, so the line
    // alone does not prove delivery.
    EXPECT_NE(transcript.find("notify \"10:00 AM\""), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("fail"), std::string::npos) << transcript;
    EXPECT_EQ(ReadAll(dir / "program.out"), "");
}

}  // namespace
