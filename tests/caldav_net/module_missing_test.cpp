// A program whose CalDAV module is not where it looks says so, for sessions and passwords alike.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/caldav/caldav.h"
#include "platform/caldav/module_loader.h"

namespace {

using testing::HasSubstr;

TEST(Module, AMissingModuleIsNamedWhereItWasLookedFor) {
    platform::caldav::Account account;
    account.url = "https://dav.example/cal/";
    std::string whyNot;
    EXPECT_EQ(platform::caldav::Open(account, &whyNot), nullptr);
    EXPECT_THAT(whyNot, HasSubstr("vog-caldav.so"));

    platform::caldav::SecretPlace place{};
    const auto stored =
        platform::caldav::StorePassword("/nonexistent", account.url, "alice", "sesame", &place);
    EXPECT_EQ(stored.status, platform::caldav::Status::ModuleMissing);
    EXPECT_THAT(stored.message, HasSubstr("vog-caldav.so"));
    EXPECT_THAT(stored.message, testing::Not(HasSubstr("sesame")));
    whyNot.clear();
    EXPECT_EQ(platform::caldav::LookupPassword("/nonexistent", account.url, "alice", &whyNot),
              std::nullopt);
    EXPECT_THAT(whyNot, HasSubstr("vog-caldav.so"));
}

TEST(Module, ItIsLookedForBesideTheProgramThenInTheInstallDirectory) {
    const auto candidates = platform::caldav::module::Candidates("/opt/vog/bin");
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], "/opt/vog/bin/vog-caldav.so");
    EXPECT_THAT(candidates[1], HasSubstr("/opt/vog/bin/../lib"));
    EXPECT_THAT(candidates[1], testing::EndsWith("/vog/vog-caldav.so"));
}

}  // namespace
