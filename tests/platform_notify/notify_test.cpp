// Desktop notifications: the transcript line and the sender hook, and the session-bus sender
// against a bus and a notification server of the test's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notify/desktop_notification.h"
#include "platform/system/events.h"
#include "platform/system/trace.h"
#include "platform/win.h"
#include "session_bus.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string>& Sent() {
    static std::vector<std::string> sent;
    return sent;
}

bool RecordingSender(std::string_view appName, std::string_view summary, std::string_view body) {
    Sent().push_back(std::string(appName) + "|" + std::string(summary) + "|" + std::string(body));
    return true;
}

TEST(DesktopNotification, WritesItsTranscriptLineThenCallsTheSender) {
    std::vector<std::string> lines;
    platform::trace::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    platform::system::SetNotificationSender(nullptr);
    ShowDesktopNotification("9:30 AM", "Tea \"now\"");
    platform::system::SetNotificationSender(RecordingSender);
    SetNotificationProgramName("Some Program");
    ShowDesktopNotification("0930", "Caf\xe9");
    platform::system::SetNotificationSender(nullptr);
    SetNotificationProgramName(nullptr);
    platform::trace::SetSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{R"(notify "9:30 AM" "Tea \"now\"")",
                                               "notify \"0930\" \"Caf\xc3\xa9\""}));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Some Program|0930|Caf\xe9"}));
}

class SessionBusSender : public testing::Test {
  protected:
    void SetUp() override {
        if (!testbus::HaveDbusDaemon()) GTEST_SKIP() << "dbus-daemon is not installed";
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("vog-notify-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (old != nullptr) oldAddress = old;
        platform::notify::CloseNotificationBus();
    }
    void TearDown() override {
        platform::notify::CloseNotificationBus();
        if (oldAddress) {
            setenv("DBUS_SESSION_BUS_ADDRESS", oldAddress->c_str(), 1);
        } else {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        bus.reset();
        fs::remove_all(dir);
    }
    void StartBus() {
        bus = std::make_unique<testbus::SessionBus>(dir);
        ASSERT_TRUE(bus->Ready());
        setenv("DBUS_SESSION_BUS_ADDRESS", bus->Address().c_str(), 1);
    }

    fs::path dir;
    std::optional<std::string> oldAddress;
    std::unique_ptr<testbus::SessionBus> bus;
};

TEST_F(SessionBusSender, DeliversSummaryBodyAndUrgencyToTheServer) {
    StartBus();
    const fs::path log = dir / "notifications.log";
    ASSERT_TRUE(bus->StartServer(NOTIFICATION_SERVER, log));
    EXPECT_TRUE(
        platform::notify::SendDesktopNotification("Date Vog", "10:00 AM", "Caf\xe9 with Ann"));
    EXPECT_TRUE(platform::notify::SendDesktopNotification("Date Vog", "10:01 AM", ""));
    ASSERT_TRUE(testbus::WaitFor([&] { return testbus::ReadAll(log).size() > 40; },
                                 std::chrono::seconds(5)));
    EXPECT_EQ(testbus::ReadAll(log),
              "Date Vog\t10:00 AM\tCaf\xc3\xa9 with Ann\t2\nDate Vog\t10:01 AM\t\t2\n");
}

TEST_F(SessionBusSender, ABusWithoutAServerDropsItQuietly) {
    StartBus();
    EXPECT_TRUE(
        platform::notify::SendDesktopNotification("Date Vog", "10:00 AM", "Nobody listens"));
}

TEST_F(SessionBusSender, NoBusIsNoError) {
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir / "no-bus").string()).c_str(), 1);
    EXPECT_FALSE(platform::notify::SendDesktopNotification("Date Vog", "10:00 AM", "Nowhere"));
}

}  // namespace
