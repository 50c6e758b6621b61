// Answers the real test servers do not give (no multiget report, a sync report cut short, a
// redirect), and the conditions and login each request carries, against canned answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

class Canned : public testing::Test {
  protected:
    // Serves `rules` (a JSON list) and opens a session with a login on its /cal/.
    void Serve(const std::string& rules) {
        server = std::make_unique<caldavtest::CannedServer>(rules);
        if (server->Origin().empty()) GTEST_SKIP() << "the canned server could not be started";
        Account account;
        account.url = server->Origin() + "/cal/";
        account.user = "alice";
        account.password = "sesame";
        account.timeoutMs = 5000;
        std::string whyNot;
        session = platform::caldav::Open(account, &whyNot);
        ASSERT_NE(session, nullptr) << whyNot;
    }
    std::unique_ptr<caldavtest::CannedServer> server;
    std::unique_ptr<Session> session;
};

TEST_F(Canned, WithoutAMultigetReportMembersAreFetchedOneByOne) {
    Serve(R"([
      {"method": "REPORT", "path": "/cal/", "status": 501},
      {"method": "GET", "path": "/cal/a.ics", "status": 200,
       "headers": {"ETag": "\"a1\""}, "body": "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n"},
      {"method": "GET", "path": "/cal/b.ics", "status": 404}
    ])");
    std::vector<Resource> members;
    const Outcome fetched = session->Fetch({"/cal/a.ics", "b.ics"}, members);
    ASSERT_TRUE(fetched.Ok()) << fetched.message;
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].href, "/cal/a.ics");
    EXPECT_EQ(members[0].etag, "\"a1\"");
    EXPECT_THAT(members[0].body, HasSubstr("BEGIN:VCALENDAR"));
    EXPECT_EQ(members[1].href, "/cal/b.ics");
    EXPECT_TRUE(members[1].removed);
}

TEST_F(Canned, ASyncReportCutShortIsAskedAgainFromItsToken) {
    Serve(R"([
      {"method": "REPORT", "path": "/cal/", "contains": "<d:sync-token/>", "status": 207,
       "body": "<d:multistatus xmlns:d='DAV:'><d:response><d:href>/cal/a.ics</d:href><d:propstat><d:prop><d:getetag>\"a1\"</d:getetag></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response><d:response><d:href>/cal/</d:href><d:status>HTTP/1.1 507 Insufficient Storage</d:status></d:response><d:sync-token>t1</d:sync-token></d:multistatus>"},
      {"method": "REPORT", "path": "/cal/", "contains": "<d:sync-token>t1</d:sync-token>",
       "status": 207,
       "body": "<d:multistatus xmlns:d='DAV:'><d:response><d:href>http://elsewhere.invalid/cal/x.ics</d:href><d:status>HTTP/1.1 404 Not Found</d:status></d:response><d:response><d:href>/cal/b.ics</d:href><d:status>HTTP/1.1 404 Not Found</d:status></d:response><d:sync-token>t2</d:sync-token></d:multistatus>"}
    ])");
    std::vector<Resource> changed;
    std::string token;
    const Outcome outcome = session->Changes("", changed, token);
    ASSERT_TRUE(outcome.Ok()) << outcome.message;
    EXPECT_EQ(token, "t2");
    ASSERT_EQ(changed.size(), 2u);  // another server's member is none of this collection's
    EXPECT_EQ(changed[0].href, "/cal/a.ics");
    EXPECT_EQ(changed[0].etag, "\"a1\"");
    EXPECT_EQ(changed[1].href, "/cal/b.ics");
    EXPECT_TRUE(changed[1].removed);
    EXPECT_EQ(server->Requests().size(), 2u);
}

TEST_F(Canned, ARedirectIsToldNotFollowed) {
    Serve(R"([
      {"method": "PROPFIND", "path": "/cal/", "status": 301,
       "headers": {"Location": "https://bob:hunter2@p07.example/moved/cal/"}}
    ])");
    Collection calendar;
    const Outcome outcome = session->Check(calendar);
    EXPECT_EQ(outcome.status, Status::ServerError);
    EXPECT_THAT(outcome.message, HasSubstr("301"));
    EXPECT_THAT(outcome.message, HasSubstr("https://p07.example/moved/cal"));
    EXPECT_THAT(outcome.message, Not(HasSubstr("hunter2")));
    EXPECT_EQ(server->Requests().size(), 1u);
}

TEST_F(Canned, EachRequestCarriesItsConditionAndTheLoginAtOnce) {
    Serve(R"([
      {"method": "PUT", "path": "/cal/new.ics", "status": 201, "headers": {"ETag": "\"n1\""}},
      {"method": "PUT", "path": "/cal/old.ics", "status": 204},
      {"method": "DELETE", "path": "/cal/old.ics", "status": 204},
      {"method": "DELETE", "path": "/cal/any.ics", "status": 204}
    ])");
    std::string etag;
    ASSERT_TRUE(session->Put("new.ics", "BEGIN:VCALENDAR\r\n", "", etag).Ok());
    EXPECT_EQ(etag, "\"n1\"");
    ASSERT_TRUE(session->Put("old.ics", "BEGIN:VCALENDAR\r\n", "\"o1\"", etag).Ok());
    EXPECT_EQ(etag, "");  // the server named none
    ASSERT_TRUE(session->Remove("old.ics", "\"o2\"").Ok());
    ASSERT_TRUE(session->Remove("any.ics", "").Ok());
    const auto requests = server->Requests();
    ASSERT_EQ(requests.size(), 4u);
    // "alice:sesame" in Basic authentication, sent with the first request.
    for (const std::string& r : requests) EXPECT_THAT(r, HasSubstr("Basic YWxpY2U6c2VzYW1l"));
    EXPECT_THAT(requests[0], HasSubstr(R"("If-None-Match": "*")"));
    EXPECT_THAT(requests[0], HasSubstr("text/calendar"));
    EXPECT_THAT(requests[1], HasSubstr(R"("If-Match": "\"o1\"")"));
    EXPECT_THAT(requests[1], Not(HasSubstr("If-None-Match")));
    EXPECT_THAT(requests[2], HasSubstr(R"("If-Match": "\"o2\"")"));
    EXPECT_THAT(requests[3], Not(HasSubstr("If-Match")));
}

// Error bodies of a server's own (an exception's class and text) leave the status its meaning.
TEST_F(Canned, AServersOwnErrorBodyKeepsTheStatusItsMeaning) {
    const std::string own =
        "<d:error xmlns:d='DAV:' xmlns:s='http://sabredav.org/ns'><s:exception>E</s:exception>"
        "<s:message>M</s:message></d:error>";
    Serve(R"([
      {"method": "PUT", "path": "/cal/a.ics", "status": 412, "body": ")" +
          own + R"("},
      {"method": "DELETE", "path": "/cal/b.ics", "status": 404, "body": ")" +
          own + R"("},
      {"method": "PROPFIND", "path": "/cal/", "status": 403, "body": ")" +
          own + R"("},
      {"method": "PUT", "path": "/cal/c.ics", "status": 403,
       "body": "<d:error xmlns:d='DAV:' xmlns:c='urn:ietf:params:xml:ns:caldav'><c:no-uid-conflict/></d:error>"}
    ])");
    std::string etag;
    EXPECT_EQ(session->Put("a.ics", "x", "\"a1\"", etag).status, Status::PreconditionFailed);
    EXPECT_EQ(session->Remove("b.ics", "").status, Status::NotFound);
    Collection calendar;
    EXPECT_EQ(session->Check(calendar).status, Status::Unauthorized);
    const Outcome refused = session->Put("c.ics", "x", "", etag);
    EXPECT_EQ(refused.status, Status::ServerError);
    EXPECT_THAT(refused.message, HasSubstr("no-uid-conflict"));
}

TEST_F(Canned, AServerThatTakesDigestAloneGetsDigest) {
    Serve(R"([
      {"method": "PROPFIND", "path": "/cal/", "status": 401, "once": true,
       "headers": {"WWW-Authenticate": "Digest realm=\"x\", nonce=\"n1\", qop=\"auth\""}},
      {"method": "PROPFIND", "path": "/cal/", "status": 401, "once": true,
       "headers": {"WWW-Authenticate": "Digest realm=\"x\", nonce=\"n2\", qop=\"auth\""}},
      {"method": "PROPFIND", "path": "/cal/", "status": 207,
       "body": "<d:multistatus xmlns:d='DAV:' xmlns:c='urn:ietf:params:xml:ns:caldav'><d:response><d:href>/cal/</d:href><d:propstat><d:prop><d:resourcetype><d:collection/><c:calendar/></d:resourcetype></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response></d:multistatus>"}
    ])");
    Collection calendar;
    const Outcome outcome = session->Check(calendar);
    EXPECT_TRUE(outcome.Ok()) << outcome.message;
    const auto requests = server->Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_THAT(requests.front(), HasSubstr("Basic "));
    EXPECT_THAT(requests.back(), HasSubstr("Digest username="));
    EXPECT_THAT(requests.back(), Not(HasSubstr("sesame")));
}

}  // namespace
