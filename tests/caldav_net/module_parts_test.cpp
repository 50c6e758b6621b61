// The module's own parts that decide where a request and its login may go, and how an answer
// that is no WebDAV is told.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/caldav/module/dav_xml.h"
#include "platform/caldav/module/url.h"

namespace {

using namespace platform::caldav::module;

TEST(Loopback, OnlyAddressesOnThisComputerCount) {
    struct Case {
        const char* host;
        bool loopback;
    };
    constexpr Case kCases[] = {
        {"localhost", true},
        {"LocalHost", true},
        {"127.0.0.1", true},
        {"127.255.10.3", true},
        {"[::1]", true},
        {"127.0.0.1.example", false},
        {"127.0.0", false},
        {"127.0.0.256", false},
        {"1127.0.0.1", false},
        {"128.0.0.1", false},
        {"localhost.example", false},
        {"[::2]", false},
        {"127.0.0.01234", false},
        {"", false},
    };
    for (const Case& c : kCases) EXPECT_EQ(IsLoopbackHost(c.host), c.loopback) << c.host;
}

TEST(Hrefs, ResolveAgainstTheCollectionAndStayOnItsServer) {
    std::string why;
    const auto url = ParseCollectionUrl("https://bob:pw@dav.example:8443/cal/home", &why);
    ASSERT_TRUE(url) << why;
    EXPECT_EQ(url->origin, "https://dav.example:8443");
    EXPECT_EQ(url->path, "/cal/home/");
    EXPECT_EQ(url->user, "bob");
    EXPECT_EQ(url->Shown().find("pw"), std::string::npos);
    struct Case {
        const char* href;
        const char* path;  // null: refused
    };
    constexpr Case kCases[] = {
        {"a.ics", "/cal/home/a.ics"},
        {"/cal/home/b%40c.ics", "/cal/home/b%40c.ics"},
        {"https://dav.example:8443/cal/home/d.ics", "/cal/home/d.ics"},
        {"HTTPS://DAV.EXAMPLE:8443/cal/home/e.ics", "/cal/home/e.ics"},
        {"  f g.ics\n", "/cal/home/f%20g.ics"},
        {"h\"<>.ics", "/cal/home/h%22%3C%3E.ics"},
        {"100%.ics", "/cal/home/100%25.ics"},
        {"a%2", "/cal/home/a%252"},
        {"%zz%41", "/cal/home/%25zz%41"},
        {"https://evil.example/cal/home/a.ics", nullptr},
        {"http://dav.example:8443/cal/home/a.ics", nullptr},
        {"https://dav.example:8443.evil.example/a.ics", nullptr},
    };
    for (const Case& c : kCases) {
        const auto path = ResolvePath(*url, c.href);
        if (c.path == nullptr) {
            EXPECT_EQ(path, std::nullopt) << c.href;
        } else {
            EXPECT_EQ(path, std::string(c.path)) << c.href;
        }
    }
    for (const char* bad : {"ftp://dav.example/cal/", "dav.example/cal/"})
        EXPECT_EQ(ParseCollectionUrl(bad, &why), std::nullopt) << bad;
}

TEST(Answers, WhatIsNoMultistatusIsToldAndHoldsNoMember) {
    std::string why;
    for (const char* body : {"", "<html><body>Bad gateway</body></html>", "<multistatus/>",
                             "<d:multistatus xmlns:d=\"DAV:\"><d:response>"}) {
        why.clear();
        EXPECT_EQ(ParseMultistatus(body, &why), std::nullopt) << body;
        EXPECT_THAT(why, testing::HasSubstr("multistatus")) << body;
    }
    // Only the WebDAV and CalDAV namespaces name preconditions; a server's own error elements
    // (an exception's class and text) name none.
    EXPECT_THAT(ErrorConditions("<d:error xmlns:d='DAV:' xmlns:c='urn:ietf:params:xml:ns:caldav'>"
                                "<c:no-uid-conflict><d:href>/c/x.ics</d:href></c:no-uid-conflict>"
                                "</d:error>"),
                testing::ElementsAre("no-uid-conflict"));
    EXPECT_THAT(ErrorConditions("<d:error xmlns:d='DAV:' xmlns:s='http://sabredav.org/ns'>"
                                "<s:exception>PreconditionFailed</s:exception>"
                                "<s:message>If-Match</s:message></d:error>"),
                testing::IsEmpty());
    // An entity defined in the answer is not taken from outside.
    const auto answer = ParseMultistatus(
        "<!DOCTYPE m [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<d:multistatus xmlns:d=\"DAV:\"><d:response><d:href>/c/a.ics</d:href><d:propstat>"
        "<d:prop><d:getetag>&x;</d:getetag></d:prop><d:status>HTTP/1.1 200 OK</d:status>"
        "</d:propstat></d:response></d:multistatus>",
        &why);
    ASSERT_TRUE(answer) << why;
    ASSERT_EQ(answer->responses.size(), 1u);
    EXPECT_EQ(answer->responses[0].props.etag.find("root"), std::string::npos);
}

}  // namespace
