// The CalDAV requests against Radicale and xandikos, each test on servers of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/caldav/caldav.h"
#include "tests/caldav_net/servers.h"

namespace {

using platform::caldav::Account;
using platform::caldav::Collection;
using platform::caldav::Outcome;
using platform::caldav::Resource;
using platform::caldav::Session;
using platform::caldav::Status;
using testing::HasSubstr;
using testing::Not;

std::string Event(const std::string& uid, const std::string& summary) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vog//Test//EN\r\nBEGIN:VEVENT\r\nUID:" +
           uid +
           "\r\nDTSTAMP:20240101T000000Z\r\nDTSTART;VALUE=DATE:20240314\r\nSUMMARY:" + summary +
           "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

std::string Task(const std::string& uid) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Vog//Test//EN\r\nBEGIN:VTODO\r\nUID:" +
           uid + "\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:Task\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
}

std::unique_ptr<Session> OpenOn(const Account& account) {
    std::string whyNot;
    auto session = platform::caldav::Open(account, &whyNot);
    EXPECT_NE(session, nullptr) << whyNot;
    return session;
}

const Resource* Find(const std::vector<Resource>& list, const std::string& href) {
    const auto it = std::ranges::find_if(list, [&](const Resource& r) { return r.href == href; });
    return it == list.end() ? nullptr : &*it;
}

class Transport : public testing::TestWithParam<caldavtest::Kind> {
  protected:
    void SetUp() override {
        std::string whyNot;
        server = caldavtest::Start(GetParam(), &whyNot);
        if (!server) GTEST_SKIP() << whyNot;
        session = OpenOn(server->AccountFor(server->CalendarUrl()));
        ASSERT_NE(session, nullptr);
    }
    // The member's path for a new resource named `name`.
    std::string Href(const std::string& name) const { return server->CalendarPath() + name; }
    std::string PutNew(const std::string& name, const std::string& body) {
        std::string etag;
        const Outcome put = session->Put(Href(name), body, "", etag);
        EXPECT_TRUE(put.Ok()) << put.message;
        return etag;
    }
    // The member's ETag as the server lists it (for servers that give none on PUT).
    std::string ListedEtag(const std::string& href) {
        std::vector<Resource> members;
        EXPECT_TRUE(session->List(members).Ok());
        const Resource* r = Find(members, href);
        return r != nullptr ? r->etag : "";
    }

    std::unique_ptr<caldavtest::Server> server;
    std::unique_ptr<Session> session;
};

TEST_P(Transport, CheckTellsACalendarOfEventsFromOtherCollections) {
    Collection calendar;
    const Outcome ok = session->Check(calendar);
    ASSERT_TRUE(ok.Ok()) << ok.message;
    EXPECT_EQ(calendar.href, server->CalendarPath());
    EXPECT_TRUE(calendar.holdsEvents);
    EXPECT_EQ(calendar.displayName,
              server->kind() == caldavtest::Kind::Radicale ? "Test calendar" : "calendar");
    EXPECT_TRUE(calendar.offersSyncCollection);
    EXPECT_FALSE(calendar.syncToken.empty());

    // Given without its closing slash, as people type it.
    std::string typed = server->CalendarUrl();
    typed.pop_back();
    Collection same;
    const Outcome typedOk = OpenOn(server->AccountFor(typed))->Check(same);
    EXPECT_TRUE(typedOk.Ok()) << typedOk.message;
    EXPECT_EQ(same.href, server->CalendarPath());

    std::vector<std::string> notCalendars = {server->OtherUrl()};
    if (!server->TasksUrl().empty()) notCalendars.push_back(server->TasksUrl());
    for (const std::string& url : notCalendars) {
        Collection other;
        const Outcome refused = OpenOn(server->AccountFor(url))->Check(other);
        EXPECT_EQ(refused.status, Status::NotCalendar) << url << ": " << refused.message;
        EXPECT_FALSE(other.holdsEvents) << url;
    }
    Collection none;
    const Outcome missing =
        OpenOn(server->AccountFor(server->CalendarUrl() + "none/"))->Check(none);
    EXPECT_EQ(missing.status, Status::NotFound) << missing.message;
}

TEST_P(Transport, PutOnlyWhereTheEtagSaysAndFetchAndListWhatIsThere) {
    const std::string href = Href("put-1.ics");
    std::string etag = PutNew("put-1.ics", Event("put-1", "First"));
    if (etag.empty()) etag = ListedEtag(href);
    ASSERT_FALSE(etag.empty());

    // Nothing may be there for a new one; a changed ETag refuses the write.
    std::string ignored;
    EXPECT_EQ(session->Put(href, Event("put-1", "Again"), "", ignored).status,
              Status::PreconditionFailed);
    EXPECT_EQ(session->Put(href, Event("put-1", "Stale"), "\"not-the-etag\"", ignored).status,
              Status::PreconditionFailed);
    std::string newEtag;
    const Outcome edit = session->Put(href, Event("put-1", "Second"), etag, newEtag);
    ASSERT_TRUE(edit.Ok()) << edit.message;
    if (newEtag.empty()) newEtag = ListedEtag(href);
    EXPECT_NE(newEtag, etag);

    // A task in the same calendar is no event: the listing leaves it out.
    PutNew("task-1.ics", Task("task-1"));
    std::vector<Resource> members;
    ASSERT_TRUE(session->List(members).Ok());
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].href, href);
    EXPECT_EQ(members[0].etag, newEtag);
    EXPECT_TRUE(members[0].body.empty());

    std::vector<Resource> fetched;
    const Outcome fetch = session->Fetch({href, Href("gone.ics")}, fetched);
    ASSERT_TRUE(fetch.Ok()) << fetch.message;
    EXPECT_EQ(fetched.size(), 2u);
    const Resource* got = Find(fetched, href);
    ASSERT_NE(got, nullptr);
    EXPECT_FALSE(got->removed);
    EXPECT_EQ(got->etag, newEtag);
    EXPECT_THAT(got->body, HasSubstr("SUMMARY:Second"));
    const Resource* gone = Find(fetched, Href("gone.ics"));
    ASSERT_NE(gone, nullptr);
    EXPECT_TRUE(gone->removed);
}

// A PUT the server refuses, whichever way it answers (an error status, or a multistatus holding
// one), is never taken for stored.
TEST_P(Transport, AMemberTheServerRefusesIsNeverTakenForStored) {
    PutNew("first.ics", Event("same-uid", "First"));
    std::string etag;
    const Outcome sameUid = session->Put(Href("second.ics"), Event("same-uid", "Second"), "", etag);
    EXPECT_EQ(sameUid.status, Status::ServerError);
    EXPECT_THAT(sameUid.message, HasSubstr("no-uid-conflict"));
    const Outcome unreadable =
        session->Put(Href("bad.ics"), "BEGIN:VCALENDAR\r\nnonsense\r\n", "", etag);
    EXPECT_EQ(unreadable.status, Status::ServerError) << unreadable.message;
    std::vector<Resource> members;
    ASSERT_TRUE(session->List(members).Ok());
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].href, Href("first.ics"));
}

TEST_P(Transport, RemoveOnlyWhereTheEtagSays) {
    const std::string href = Href("remove-1.ics");
    std::string etag = PutNew("remove-1.ics", Event("remove-1", "Doomed"));
    if (etag.empty()) etag = ListedEtag(href);
    EXPECT_EQ(session->Remove(href, "\"not-the-etag\"").status, Status::PreconditionFailed);
    const Outcome removed = session->Remove(href, etag);
    ASSERT_TRUE(removed.Ok()) << removed.message;
    EXPECT_EQ(session->Remove(href, "").status, Status::NotFound);
    std::vector<Resource> members;
    ASSERT_TRUE(session->List(members).Ok());
    EXPECT_TRUE(members.empty());
}

TEST_P(Transport, ChangesSinceATokenAreTheAddedChangedAndRemoved) {
    std::vector<Resource> changed;
    std::string start;
    const Outcome first = session->Changes("", changed, start);
    ASSERT_TRUE(first.Ok()) << first.message;
    EXPECT_TRUE(changed.empty());
    ASSERT_FALSE(start.empty());

    std::string etagA = PutNew("a.ics", Event("a", "A"));
    PutNew("b.ics", Event("b", "B"));
    std::string afterAdd;
    changed.clear();
    ASSERT_TRUE(session->Changes(start, changed, afterAdd).Ok());
    ASSERT_EQ(changed.size(), 2u);
    for (const char* name : {"a.ics", "b.ics"}) {
        const Resource* r = Find(changed, Href(name));
        ASSERT_NE(r, nullptr) << name;
        EXPECT_FALSE(r->removed);
        EXPECT_FALSE(r->etag.empty());
    }
    if (etagA.empty()) etagA = Find(changed, Href("a.ics"))->etag;

    std::string etagA2;
    ASSERT_TRUE(session->Put(Href("a.ics"), Event("a", "A edited"), etagA, etagA2).Ok());
    ASSERT_TRUE(session->Remove(Href("b.ics"), "").Ok());
    PutNew("c.ics", Event("c", "C"));
    std::string afterEdit;
    changed.clear();
    const Outcome second = session->Changes(afterAdd, changed, afterEdit);
    ASSERT_TRUE(second.Ok()) << second.message;
    EXPECT_NE(afterEdit, afterAdd);
    ASSERT_EQ(changed.size(), 3u);
    const Resource* a = Find(changed, Href("a.ics"));
    const Resource* b = Find(changed, Href("b.ics"));
    const Resource* c = Find(changed, Href("c.ics"));
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    EXPECT_FALSE(a->removed);
    EXPECT_NE(a->etag, etagA);
    EXPECT_TRUE(b->removed);
    EXPECT_FALSE(c->removed);

    std::string unchanged;
    changed.clear();
    ASSERT_TRUE(session->Changes(afterEdit, changed, unchanged).Ok());
    EXPECT_TRUE(changed.empty());
}

TEST_P(Transport, ABogusTokenIsInvalidAndTheSwitchOffersNoReport) {
    std::vector<Resource> changed;
    std::string token;
    const Outcome bogus = session->Changes("http://example.invalid/sync/1", changed, token);
    EXPECT_EQ(bogus.status, Status::TokenInvalid) << bogus.message;

    Account account = server->AccountFor(server->CalendarUrl());
    account.ignoreSyncToken = true;
    auto noTokens = OpenOn(account);
    EXPECT_EQ(noTokens->Changes("", changed, token).status, Status::Unsupported);
    Collection calendar;
    ASSERT_TRUE(noTokens->Check(calendar).Ok());
    EXPECT_FALSE(calendar.offersSyncCollection);
    std::vector<Resource> members;
    EXPECT_TRUE(noTokens->List(members).Ok());
}

// Members named relative to the collection, by absolute path, or by full URL reach the same
// resource; names with bytes a URL may not hold are escaped.
TEST_P(Transport, HrefsResolveAgainstTheCollection) {
    std::string etag;
    ASSERT_TRUE(session->Put("odd name@1.ics", Event("odd", "Odd"), "", etag).Ok());
    std::vector<Resource> members;
    ASSERT_TRUE(session->List(members).Ok());
    ASSERT_EQ(members.size(), 1u);
    const std::string listed = members[0].href;
    EXPECT_EQ(listed.rfind(server->CalendarPath(), 0), 0u) << listed;
    EXPECT_THAT(listed, Not(HasSubstr(" ")));
    for (const std::string& href :
         {listed, std::string("odd%20name%401.ics"), server->Origin() + listed}) {
        std::vector<Resource> fetched;
        ASSERT_TRUE(session->Fetch({href}, fetched).Ok()) << href;
        ASSERT_EQ(fetched.size(), 1u) << href;
        EXPECT_FALSE(fetched[0].removed) << href;
        EXPECT_THAT(fetched[0].body, HasSubstr("UID:odd")) << href;
    }
    // Another server's URL is never sent the login.
    std::vector<Resource> fetched;
    EXPECT_EQ(session->Fetch({"http://127.0.0.2:1/x.ics"}, fetched).status, Status::ServerError);
    EXPECT_TRUE(session->Remove("odd name@1.ics", "").Ok());
}

TEST_P(Transport, AStoppedServerIsOffline) {
    server->Stop();
    Collection calendar;
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = session->Check(calendar);
    EXPECT_EQ(outcome.status, Status::Offline) << outcome.message;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Started again on its data, the same session finds it.
    std::string whyNot;
    ASSERT_TRUE(server->Restart(&whyNot)) << whyNot;
    const Outcome again = session->Check(calendar);
    EXPECT_TRUE(again.Ok()) << again.message;
}

INSTANTIATE_TEST_SUITE_P(Servers, Transport,
                         testing::Values(caldavtest::Kind::Radicale, caldavtest::Kind::Xandikos),
                         [](const testing::TestParamInfo<caldavtest::Kind>& param) {
                             return param.param == caldavtest::Kind::Radicale ? "Radicale"
                                                                              : "Xandikos";
                         });

// Logins and certificates, against Radicale.
TEST(Login, AWrongPasswordIsUnauthorizedAndNeverShown) {
    std::string whyNot;
    auto server = caldavtest::StartRadicale({}, &whyNot);
    if (!server) GTEST_SKIP() << whyNot;
    Account account = server->AccountFor(server->CalendarUrl());
    account.password = "wrong battery staple";
    Collection calendar;
    const Outcome refused = OpenOn(account)->Check(calendar);
    EXPECT_EQ(refused.status, Status::Unauthorized);
    EXPECT_EQ(refused.httpCode, 401);
    EXPECT_THAT(refused.message, Not(HasSubstr(account.password)));
    // The right one, over plain http to this computer, is let through, and straight to it: not
    // through a proxy the environment names.
    setenv("http_proxy", "http://127.0.0.1:1", 1);
    const Outcome ok = OpenOn(server->AccountFor(server->CalendarUrl()))->Check(calendar);
    unsetenv("http_proxy");
    EXPECT_TRUE(ok.Ok()) << ok.message;
}

TEST(Login, APasswordGoesOverPlainHttpOnlyToThisComputer) {
    Account account;
    account.user = "alice";
    account.password = "sesame";
    account.timeoutMs = 2000;
    for (const char* url : {"http://calendar.invalid/dav/", "http://127.0.0.1.invalid/dav/",
                            "http://alice:sesame@calendar.invalid/dav/"}) {
        account.url = url;
        if (std::string(url).find('@') != std::string::npos) account.password.clear();
        std::vector<Resource> members;
        const auto start = std::chrono::steady_clock::now();
        const Outcome refused = OpenOn(account)->List(members);
        EXPECT_EQ(refused.status, Status::InsecureLogin) << url << ": " << refused.message;
        EXPECT_THAT(refused.message, Not(HasSubstr("sesame")));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    }
    // No password: nothing to protect, so the request is made (and finds nobody).
    account.url = "http://127.0.0.1:1/dav/";
    account.password.clear();
    Collection calendar;
    EXPECT_EQ(OpenOn(account)->Check(calendar).status, Status::Offline);
}

TEST(Login, ACertificateFromThePrivateCaIsAcceptedOnlyWithIt) {
    std::string whyNot;
    auto server = caldavtest::StartRadicale({.tls = true}, &whyNot);
    if (!server) GTEST_SKIP() << whyNot;
    Collection calendar;
    const Outcome accepted = OpenOn(server->AccountFor(server->CalendarUrl()))->Check(calendar);
    EXPECT_TRUE(accepted.Ok()) << accepted.message;

    Account account = server->AccountFor(server->CalendarUrl());
    account.caFile.clear();
    const Outcome refused = OpenOn(account)->Check(calendar);
    EXPECT_EQ(refused.status, Status::Certificate) << refused.message;
    EXPECT_THAT(refused.message, Not(HasSubstr(account.password)));
}

// A server that takes the connection and never answers is offline once the timeout is up.
TEST(Timeout, ASilentServerIsOfflineWithinTheTimeout) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(fd, 4), 0);
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
    Account account;
    account.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/cal/";
    account.timeoutMs = 300;
    Collection calendar;
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = OpenOn(account)->Check(calendar);
    const auto took = std::chrono::steady_clock::now() - start;
    close(fd);
    EXPECT_EQ(outcome.status, Status::Offline) << outcome.message;
    EXPECT_GE(took, std::chrono::milliseconds(250));
    EXPECT_LT(took, std::chrono::seconds(3));
}

}  // namespace
