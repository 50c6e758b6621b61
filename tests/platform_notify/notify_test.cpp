// Desktop notifications: the transcript line and the sender hook, and the session-bus sender
// against a bus and a notification server of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/notify/desktop_notification.h"
#include "platform/system/events.h"
#include "platform/system/trace.h"
#include "platform/win.h"
#include "server_control.h"
#include "session_bus.h"

namespace {

namespace fs = std::filesystem;

// The calls the two recorders below receive, in order. The list lives as long as the process and
// nothing here empties it, so the one test that installs the recorders compares it whole.
std::vector<std::string>& Sent() {
    static std::vector<std::string> sent;
    return sent;
}

// Writes one line as TAG|APP|ENTRY|SUMMARY|BODY, then |KEY=LABEL for each action: tag 9 with one
// action becomes "9|Some Program|some|1000|Click only|default=Show". The text is kept byte for
// byte, so the test can see which encoding a sender is handed.
bool RecordingSender(unsigned tag, const platform::system::Notification& n) {
    std::string line = std::to_string(tag) + "|" + std::string(n.appName) + "|" +
                       std::string(n.desktopEntry) + "|" + std::string(n.summary) + "|" +
                       std::string(n.body);
    for (const auto& action : n.actions) {
        line += "|" + std::string(action.key) + "=" + std::string(action.label);
    }
    Sent().push_back(line);
    return true;
}

void RecordingCloser(unsigned tag) {
    Sent().push_back("close " + std::to_string(tag));
}

// Two outputs are checked side by side. The transcript gets a line for each notification shown,
// none for a close, and holds UTF-8: the byte E9 comes out as C3 A9. The sender gets the same text
// unconverted, and the closes too.
TEST(DesktopNotification, WritesItsTranscriptLineThenCallsTheSender) {
    std::vector<std::string> lines;
    platform::trace::SetSink([&](std::string_view line) { lines.emplace_back(line); });
    // With no sender set, tag 1 reaches the transcript only; that is why the recorded calls begin
    // with tag 7.
    platform::system::SetNotificationSender(nullptr, nullptr);
    ShowDesktopNotification(1, "9:30 AM", "Tea \"now\"");
    CloseDesktopNotification(1);
    platform::system::SetNotificationSender(RecordingSender, RecordingCloser);
    SetNotificationProgramName("Some Program");
    SetNotificationDesktopEntry("some");
    ShowDesktopNotification(7, "0930", "Caf\xe9");
    CloseDesktopNotification(7);
    // The default action is the click on the notification: the transcript lists the others.
    const std::array<NOTIFYACTION, 3> actions{
        {{NOTIFY_DEFAULT_ACTION, "Show"}, {"snooze", "Snooze"}, {"dismiss", "Dismiss"}}};
    ShowDesktopNotificationWithActions(8, "1000", "Act", actions.data(), actions.size());
    // A count of 1 passes the default action alone. The transcript line then has no "actions="
    // part, while the sender still receives default=Show.
    ShowDesktopNotificationWithActions(9, "1000", "Click only", actions.data(), 1);
    // Sender, names and sink outlast the test, so they are put back for the tests that follow. The
    // sink must go before `lines` does, since it holds a reference to it.
    platform::system::SetNotificationSender(nullptr, nullptr);
    SetNotificationProgramName(nullptr);
    SetNotificationDesktopEntry(nullptr);
    platform::trace::SetSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{R"(notify "9:30 AM" "Tea \"now\"")",
                                               "notify \"0930\" \"Caf\xc3\xa9\"",
                                               R"(notify "1000" "Act" actions=snooze,dismiss)",
                                               R"(notify "1000" "Click only")"}));
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          "7|Some Program|some|0930|Caf\xe9", "close 7",
                          "8|Some Program|some|1000|Act|default=Show|snooze=Snooze|dismiss=Dismiss",
                          "9|Some Program|some|1000|Click only|default=Show"}));
}

// Gives each test a directory and a bus address of its own and puts the environment back
// afterwards. SetUp starts no bus: a test calls StartBus when it wants one, which leaves room for
// the test without any bus.
class SessionBusSender : public testing::Test {
  protected:
    void SetUp() override {
        if (!testbus::HaveDbusDaemon()) GTEST_SKIP() << "dbus-daemon is not installed";
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The test's name and the process id keep tests that run at the same time out of each
        // other's directory.
        dir = fs::temp_directory_path() /
              ("vog-notify-" + std::string(info->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        // Copied into a string at once, because a later setenv may invalidate the pointer getenv
        // returned.
        const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (old != nullptr) oldAddress = old;
        platform::notify::CloseNotificationBus();
    }
    // Undoes the setup from the outside in: first the sender's connection, then the address, then
    // the bus, and the directory last, because the bus was given it to work in.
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
    // Must run before the first send, as the sender learns of this bus only through the
    // environment variable. The address is set only once the bus is ready.
    void StartBus() {
        bus = std::make_unique<testbus::SessionBus>(dir);
        ASSERT_TRUE(bus->Ready());
        setenv("DBUS_SESSION_BUS_ADDRESS", bus->Address().c_str(), 1);
    }

    fs::path dir;
    // Empty when the variable was not set at all, which TearDown restores by unsetting it; a
    // variable set to an empty string is kept as such.
    std::optional<std::string> oldAddress;
    std::unique_ptr<testbus::SessionBus> bus;
};

// A notification without actions. In the server's log "Date Vog" is the application name, and
// "vog" appears twice, as the icon and as the desktop entry.
platform::system::Notification Alarm(std::string_view summary, std::string_view body) {
    return {"Date Vog", "vog", summary, body, {}};
}

// The server's log once it holds `lines` lines.
std::string LogOf(const fs::path& log, std::size_t lines) {
    // The server writes from another process, so the log is polled. Only finished lines count, as
    // each ends in a newline. After five seconds the text is returned as it stands, and the
    // caller's comparison shows what is missing.
    testbus::WaitFor(
        [&] {
            const std::string text = testbus::ReadAll(log);
            return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines;
        },
        std::chrono::seconds(5));
    return testbus::ReadAll(log);
}

TEST_F(SessionBusSender, CarriesIconEntryAndUrgencyReplacesByTagAndCloses) {
    StartBus();
    const fs::path log = dir / "notifications.log";
    ASSERT_TRUE(bus->StartServer(NOTIFICATION_SERVER, log));
    using platform::notify::CloseDesktopNotification;
    using platform::notify::SendDesktopNotification;
    EXPECT_TRUE(SendDesktopNotification(3, Alarm("10:00 AM", "Caf\xe9 with Ann")));
    EXPECT_TRUE(SendDesktopNotification(5, Alarm("10:00 AM", "")));
    // Tag 3 again before its id was read: it replaces the first, and its close names that id.
    EXPECT_TRUE(SendDesktopNotification(3, Alarm("10:05 AM", "Again")));
    CloseDesktopNotification(3);
    CloseDesktopNotification(3);  // closed already: nothing more
    CloseDesktopNotification(9);  // never shown
    // The last two numbers of a Notify line are the id replaced and the id given. Tags 3 and 5 get
    // ids 1 and 2; the second send for tag 3 names id 1 and keeps it, so the server's next free id
    // is 3.
    ASSERT_EQ(LogOf(log, 4),
              "Notify\tDate Vog\tvog\t10:00 AM\tCaf\xc3\xa9 with Ann\t1\tvog\t0\t1\n"
              "Notify\tDate Vog\tvog\t10:00 AM\t\t1\tvog\t0\t2\n"
              "Notify\tDate Vog\tvog\t10:05 AM\tAgain\t1\tvog\t1\t1\n"
              "CloseNotification\t1\n");
    // Closed at once, before the answer came: the close waits for the id.
    EXPECT_TRUE(SendDesktopNotification(4, Alarm("11:00 AM", "Quick")));
    CloseDesktopNotification(4);
    // Shown again after its close: a new notification, not a replacement of the closed one.
    EXPECT_TRUE(SendDesktopNotification(3, Alarm("12:00 PM", "Later")));
    // The close of tag 4 and the new notification of tag 3 may still be under way here; closing
    // the connection must not lose them, as the log below expects both.
    platform::notify::CloseNotificationBus();
    // Four lines from above and three new ones. LogOf is evaluated before the argument of substr,
    // so the log is complete by the time it is searched.
    EXPECT_EQ(LogOf(log, 7).substr(testbus::ReadAll(log).find("Notify\tDate Vog\tvog\t11:00")),
              "Notify\tDate Vog\tvog\t11:00 AM\tQuick\t1\tvog\t0\t3\n"
              "CloseNotification\t3\n"
              "Notify\tDate Vog\tvog\t12:00 PM\tLater\t1\tvog\t0\t4\n");
}

// Atomic, so that the wake may also be counted from a thread other than the test's.
std::atomic<int> g_wakes{0};
void CountWake() {
    ++g_wakes;
}

// The answers the bus brings, read as the loop reads them once woken, until `count` have come.
std::vector<std::pair<unsigned, long>> Answers(std::size_t count) {
    // Collected across polls, since the answers may arrive one at a time.
    std::vector<std::pair<unsigned, long>> answers;
    testbus::WaitFor(
        [&] {
            platform::notify::ServiceNotificationBus();
            for (const auto& a : platform::system::TakeNotificationAnswers())
                answers.emplace_back(a.tag, a.answer);
            // With a count of 0 the first pass is enough, so Answers(0) takes what is already
            // there and does not wait.
            return answers.size() >= count;
        },
        std::chrono::seconds(5));
    return answers;
}

// The actions go out with their labels; ActionInvoked and NotificationClosed come back under the
// tag of the notification they name, an action as its index in the list it was shown with. A
// key, an id or a notification without actions that is not ours brings nothing.
TEST_F(SessionBusSender, ActionsGoOutAndTheServersAnswersComeBackUnderTheirTags) {
    StartBus();
    const fs::path log = dir / "notifications.log";
    ASSERT_TRUE(bus->StartServer(NOTIFICATION_SERVER, log));
    g_wakes = 0;
    platform::notify::SetBusWake(CountWake);
    // No window stands behind this handle; the test fetches the answers itself through Answers.
    NotifyDesktopNotificationAnswers(reinterpret_cast<HWND>(std::uintptr_t{1}), WM_USER);
    const std::array<platform::system::NotificationAction, 3> actions{
        {{"default", "Show"}, {"snooze", "Snooze"}, {"dismiss", "Dismiss"}}};
    platform::system::Notification acting = Alarm("10:00 AM", "Tea");
    acting.actions = actions;
    EXPECT_TRUE(platform::notify::SendDesktopNotification(3, acting));
    EXPECT_TRUE(platform::notify::SendDesktopNotification(5, Alarm("10:00 AM", "Plain")));
    ASSERT_EQ(LogOf(log, 2),
              "Notify\tDate Vog\tvog\t10:00 AM\tTea\t1\tvog\t0\t1\t"
              "default=Show,snooze=Snooze,dismiss=Dismiss\n"
              "Notify\tDate Vog\tvog\t10:00 AM\tPlain\t1\tvog\t0\t2\n");
    const std::string address = bus->Address();
    // The server emits a signal for whatever id and key it is given, so the sorting out is left to
    // the sender. Of the six calls, three must be dropped: "later" is not an action of id 1, id 2
    // was shown without actions, and id 9 was never given out.
    ASSERT_TRUE(testbus::InvokeAction(address, 1, "snooze"));
    ASSERT_TRUE(testbus::InvokeAction(address, 1, "later"));
    ASSERT_TRUE(testbus::InvokeAction(address, 2, "default"));
    ASSERT_TRUE(testbus::InvokeAction(address, 9, "snooze"));
    ASSERT_TRUE(testbus::InvokeAction(address, 1, "default"));
    ASSERT_TRUE(testbus::DismissNotification(address, 1));
    // "snooze" is index 1 and "default" index 0 in the list shown; -1 stands for the dismissal.
    // All carry tag 3, not the server's id 1.
    EXPECT_EQ(Answers(3), (std::vector<std::pair<unsigned, long>>{{3, 1}, {3, 0}, {3, -1}}));
    EXPECT_GT(g_wakes.load(), 0);
    // Closed by the user: the program's close sends nothing more, and the tag shows anew.
    platform::notify::CloseDesktopNotification(3);
    EXPECT_TRUE(platform::notify::SendDesktopNotification(3, acting));
    platform::notify::CloseNotificationBus();
    // No CloseNotification line stands between the two, and the new Notify replaces 0 and gets id
    // 3: the dismissal made the sender forget id 1.
    EXPECT_EQ(LogOf(log, 3).substr(testbus::ReadAll(log).find("Plain")),
              "Plain\t1\tvog\t0\t2\n"
              "Notify\tDate Vog\tvog\t10:00 AM\tTea\t1\tvog\t0\t3\t"
              "default=Show,snooze=Snooze,dismiss=Dismiss\n");
    EXPECT_TRUE(Answers(0).empty());
    NotifyDesktopNotificationAnswers(nullptr, 0);
    platform::notify::SetBusWake(nullptr);
}

TEST_F(SessionBusSender, ABusWithoutAServerDropsItQuietly) {
    StartBus();
    // True although no server owns the name: the result tells that the bus took the call, not that
    // anything was shown.
    EXPECT_TRUE(platform::notify::SendDesktopNotification(1, Alarm("10:00 AM", "Nobody listens")));
    platform::notify::CloseDesktopNotification(1);
}

TEST_F(SessionBusSender, NoBusIsNoError) {
    // SetUp removed the directory and StartBus was not called, so nothing can listen on this path.
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir / "no-bus").string()).c_str(), 1);
    EXPECT_FALSE(platform::notify::SendDesktopNotification(1, Alarm("10:00 AM", "Nowhere")));
    platform::notify::CloseDesktopNotification(1);
}

}  // namespace
