// The kept password: the Secret Service when one answers on the session bus, else the private
// file in the configuration directory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/caldav/caldav.h"
#include "platform/caldav/secret_file.h"
#include "tests/caldav_net/servers.h"

namespace {

using platform::caldav::LookupPassword;
using platform::caldav::SecretPlace;
using platform::caldav::StorePassword;
using testing::HasSubstr;
using testing::Not;

constexpr char kUrl[] = "https://dav.example/cal/";

// A missing or unreadable file gives empty text instead of an error, so a check that expects some
// text in it fails then.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The mask drops the file type and keeps the permission bits: a regular file with st_mode 0100600
// gives 0600. `info` starts zeroed, so a failed stat gives 0, which matches none of the modes
// expected here.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// No session bus at all: neither an address nor a socket in the runtime directory.
class NoBus : public testing::Test {
  protected:
    // These settings hold for the whole process and are not put back, so each test in this file
    // sets the bus variables it depends on. `config` ends in a slash here, while the tests below
    // pass the directory without one; both forms have to work.
    void SetUp() override {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
        config = home.Path().string() + "/";
        file = platform::caldav::secret_file::PathIn(config);
    }
    caldavtest::TempDir home;
    caldavtest::TempDir runtime;
    std::string config;
    std::string file;
};

TEST_F(NoBus, ThePasswordGoesIntoAPrivateFileAndComesBack) {
    // Starts at the other value, so the check below proves that the call wrote it.
    SecretPlace place = SecretPlace::Service;
    // The tab, the backslash and the newline are the characters that could break a file of one
    // line per entry unless they are escaped.
    const std::string tricky = "pa\tss\\word\nline two";
    ASSERT_TRUE(StorePassword(config, kUrl, "alice", tricky, &place).Ok());
    EXPECT_EQ(place, SecretPlace::File);
    EXPECT_EQ(ModeOf(file), 0600u);
    ASSERT_TRUE(StorePassword(config, kUrl, "bob", "bobs", &place).Ok());
    ASSERT_TRUE(StorePassword(config, "https://other.example/", "alice", "other", &place).Ok());
    // Stored again: replaced, not added.
    ASSERT_TRUE(StorePassword(config, kUrl, "bob", "bobs new", &place).Ok());

    // Starts with text, so the empty string expected after the lookups shows that it was cleared.
    // Having no entry for carol is not a failure: the result is nullopt and the reason stays
    // empty.
    std::string whyNot = "unset";
    EXPECT_EQ(LookupPassword(config, kUrl, "alice", &whyNot), tricky);
    EXPECT_EQ(LookupPassword(config, kUrl, "bob", &whyNot), "bobs new");
    EXPECT_EQ(LookupPassword(config, "https://other.example/", "alice", &whyNot), "other");
    EXPECT_EQ(LookupPassword(config, kUrl, "carol", &whyNot), std::nullopt);
    EXPECT_EQ(whyNot, "");
    const std::string text = Slurp(file);
    // Three entries remain from four stores: alice and bob at kUrl, and alice at the other
    // address. A raw newline from `tricky`, or a second line for bob, would make the count 5.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);  // the header and three entries
    // The newline in the pattern matters: "bobs new" also begins with "bobs", so only the old
    // password at the end of a line would match.
    EXPECT_THAT(text, Not(HasSubstr("bobs\n")));
    EXPECT_EQ(ModeOf(file), 0600u);
}

TEST_F(NoBus, AFileOthersCanReadIsRefusedAndNeverRead) {
    SecretPlace place{};
    ASSERT_TRUE(StorePassword(config, kUrl, "alice", "hunter2", &place).Ok());
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    std::string whyNot;
    EXPECT_EQ(LookupPassword(config, kUrl, "alice", &whyNot), std::nullopt);
    EXPECT_THAT(whyNot, HasSubstr("0644"));
    // The reason may be shown to a user, so it must name the mode without carrying the password.
    EXPECT_THAT(whyNot, Not(HasSubstr("hunter2")));
    const auto refused = StorePassword(config, kUrl, "alice", "hunter3", &place);
    EXPECT_FALSE(refused.Ok());
    EXPECT_THAT(refused.message, HasSubstr("0644"));
    EXPECT_THAT(Slurp(file), HasSubstr("hunter2"));  // left as it was
    EXPECT_EQ(ModeOf(file), 0644u);

    // Another owner's file is refused the same way (the tests may run as root, who can give one).
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    // The mode is 0600 again, so the owner is the only ground left for refusing. Without root the
    // chown is not tried and this part is passed over.
    if (geteuid() == 0 && chown(file.c_str(), 65534, 65534) == 0) {
        EXPECT_EQ(LookupPassword(config, kUrl, "alice", &whyNot), std::nullopt);
        EXPECT_THAT(whyNot, HasSubstr("another user"));
    }
}

// The target is an ordinary file of the same user with mode 0600, so nothing but the link itself
// can be the reason for refusing.
TEST_F(NoBus, ALinkInPlaceOfTheFileIsRefused) {
    const std::string elsewhere = home.Path().string() + "/elsewhere";
    std::ofstream(elsewhere) << "x\n";
    chmod(elsewhere.c_str(), 0600);
    ASSERT_EQ(symlink(elsewhere.c_str(), file.c_str()), 0);
    std::string whyNot;
    EXPECT_EQ(LookupPassword(config, kUrl, "alice", &whyNot), std::nullopt);
    EXPECT_THAT(whyNot, HasSubstr("link"));
    SecretPlace place{};
    EXPECT_FALSE(StorePassword(config, kUrl, "alice", "pw", &place).Ok());
    // Storing must not write through the link either, so the target keeps its two bytes.
    EXPECT_EQ(Slurp(elsewhere), "x\n");
}

// A session bus on which no Secret Service runs or can be started: the file, too.
TEST(SessionBusWithoutService, ThePasswordGoesIntoTheFile) {
    caldavtest::SessionBus bus;
    if (bus.Address().empty()) GTEST_SKIP() << "dbus-daemon could not be started";
    // The variable outlives this bus, so a test that runs later must set or unset it before it
    // stores anything.
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
    caldavtest::TempDir home;
    const std::string config = home.Path().string();
    SecretPlace place = SecretPlace::Service;
    const auto stored = StorePassword(config, kUrl, "alice", "bus-less", &place);
    ASSERT_TRUE(stored.Ok()) << stored.message;
    EXPECT_EQ(place, SecretPlace::File);
    std::string whyNot;
    EXPECT_EQ(LookupPassword(config, kUrl, "alice", &whyNot), "bus-less");
}

// A Secret Service on the bus keeps the password; one kept in the file before it came is still
// found.
TEST(SecretService, KeepsThePasswordWhenItAnswers) {
    caldavtest::TempDir home;
    const std::string config = home.Path().string();
    const std::string file = platform::caldav::secret_file::PathIn(config);
    // The first half runs without a bus, which puts both entries into the file. The service comes
    // up only afterwards, in the same process.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    caldavtest::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    SecretPlace place{};
    ASSERT_TRUE(StorePassword(config, kUrl, "early", "from before", &place).Ok());
    ASSERT_TRUE(StorePassword(config, kUrl, "alice", "old one", &place).Ok());
    ASSERT_EQ(place, SecretPlace::File);

    caldavtest::SessionBus bus;
    if (bus.Address().empty()) GTEST_SKIP() << "dbus-daemon could not be started";
    // Declared after `bus`, so it is destroyed first and its process ends while the bus still
    // runs.
    caldavtest::SecretServiceStandIn service(bus);
    if (!service.Running()) GTEST_SKIP() << "the Secret Service stand-in could not be started";
    // Earlier calls in this process found no bus. The checks below hold only if the next call
    // takes up the new address.
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
    const auto stored = StorePassword(config, kUrl, "alice", "in the keyring", &place);
    ASSERT_TRUE(stored.Ok()) << stored.message;
    EXPECT_EQ(place, SecretPlace::Service);
    EXPECT_THAT(service.Stored(), HasSubstr("('url', 'https://dav.example/cal/')"));
    EXPECT_THAT(service.Stored(), HasSubstr("('user', 'alice')"));
    // The file's old one is gone: it would come back whenever no service answers.
    EXPECT_THAT(Slurp(file), Not(HasSubstr("alice")));
    // Only the entry with the same address and user leaves the file; early's has no copy in the
    // service and must stay.
    EXPECT_THAT(Slurp(file), HasSubstr("early"));

    std::string whyNot;
    EXPECT_EQ(LookupPassword(config, kUrl, "alice", &whyNot), "in the keyring");
    // The service answers but has no such item, so the lookup has to go on to the file.
    EXPECT_EQ(LookupPassword(config, kUrl, "early", &whyNot), "from before");
    EXPECT_EQ(LookupPassword(config, kUrl, "nobody", &whyNot), std::nullopt);
    EXPECT_EQ(whyNot, "");
}

// An escaped field may hold no tab, carriage return or newline, and unescaping must give back
// exactly the original. The last sample is a backslash followed by the letter t: if the backslash
// were not escaped too, it would come back as a tab.
TEST(SecretFileFormat, EveryFieldRoundTripsThroughItsEscapes) {
    using platform::caldav::secret_file::Escaped;
    using platform::caldav::secret_file::Unescaped;
    for (const std::string text : {"", "plain", "tab\there", "back\\slash", "cr\rlf\n", "\\t"}) {
        const std::string escaped = Escaped(text);
        EXPECT_EQ(escaped.find_first_of("\t\r\n"), std::string::npos) << escaped;
        EXPECT_EQ(Unescaped(escaped), text);
    }
    // An unknown escape and a backslash with nothing after it give nullopt, not a guess at the
    // text.
    EXPECT_EQ(Unescaped("bad\\q"), std::nullopt);
    EXPECT_EQ(Unescaped("trailing\\"), std::nullopt);
}

}  // namespace
