// The CalDAV module is loaded at the first call that needs it, never before: a run that talks to
// no server maps none of the network, XML and secret libraries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/caldav/caldav.h"

namespace {

bool Mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    const std::string text{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
    return text.find(library) != std::string::npos;
}

TEST(Module, NoLibraryIsMappedBeforeTheFirstSession) {
    for (const char* library : {"libcurl", "libxml2", "libsecret", "vog-caldav.so"})
        EXPECT_FALSE(Mapped(library)) << library;
    platform::caldav::Account account;
    account.url = "http://127.0.0.1:1/cal/";
    std::string whyNot;
    const auto session = platform::caldav::Open(account, &whyNot);
    ASSERT_NE(session, nullptr) << whyNot;
    for (const char* library : {"libcurl", "libxml2", "libsecret", "vog-caldav.so"})
        EXPECT_TRUE(Mapped(library)) << library;
}

}  // namespace
