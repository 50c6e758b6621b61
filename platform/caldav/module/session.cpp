/*
 * Speaks CalDAV to one collection: checks what it is, lists and fetches its members, follows its
 * changes, and writes or removes single ones. Each public call first asks Ready, because
 * everything after it relies on a parsed URL and on the login being allowed over the connection.
 * Hrefs given by the caller are resolved to paths on the collection's server before they are sent,
 * and the server's own are resolved the same way before they are handed on. Multistatus answers go
 * through ParseMultistatus; other refusals go through Failed, which gives HTTP statuses their
 * meaning. Paths are compared in decoded form, since servers escape them differently.
 */
#include "platform/caldav/module/session.h"

#include <unordered_set>

#include "platform/caldav/module/dav_xml.h"

namespace platform::caldav::module {

namespace {

constexpr char kXmlType[] = "Content-Type: application/xml; charset=utf-8";
constexpr char kCalendarType[] = "Content-Type: text/calendar; charset=utf-8";
constexpr long kMultiStatus = 207;  // WebDAV's answer with a status per member
// A sync-collection report that the server cuts short (507 on the collection) is asked again
// from the token it gave, this many times at most.
constexpr int kMostSyncRounds = 1000;

// Asks for exactly what Check evaluates: the type, the name, the components allowed, the sync
// token and the reports on offer.
constexpr char kPropfindBody[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop>"
    "<d:resourcetype/><d:displayname/><c:supported-calendar-component-set/><d:sync-token/>"
    "<d:supported-report-set/></d:prop></d:propfind>";

// Asks for ETags only and filters on VEVENT, so that a listing stays small and leaves out tasks
// and journals. The bodies come through Fetch.
constexpr char kQueryBody[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<c:calendar-query xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
    "<d:prop><d:getetag/></d:prop><c:filter><c:comp-filter name=\"VCALENDAR\">"
    "<c:comp-filter name=\"VEVENT\"/></c:comp-filter></c:filter></c:calendar-query>";

bool IsMultistatus(long code) {
    return code == kMultiStatus;
}

Outcome Make(Status status, long code, std::string message) {
    Outcome outcome;
    outcome.status = status;
    outcome.httpCode = static_cast<int>(code);
    outcome.message = std::move(message);
    return outcome;
}

// Takes user and password as a pair: those in the URL count only when the account names no user,
// so a user from one place is never sent with a password from the other. With an unparsed URL the
// login is still built, but Ready stops every request before it is used.
Login LoginOf(const Account& account, const std::optional<CollectionUrl>& url) {
    Login login;
    login.user = account.user;
    login.password = account.password;
    if (login.user.empty() && url) {
        login.user = url->user;
        login.password = url->password;
    }
    login.caFile = account.caFile;
    // libcurl takes a timeout of 0 as no limit, so 0 and negative values become 1 millisecond
    // instead of waiting forever.
    login.timeoutMs = account.timeoutMs > 0 ? account.timeoutMs : 1;
    login.direct = url && IsLoopbackHost(url->host);
    return login;
}

// Lets the constructor set `m_url` in its initialiser list while the reason for a failure lands in
// `problem`.
std::optional<CollectionUrl> Parse(const std::string& url, std::string& problem) {
    return ParseCollectionUrl(url, &problem);
}

// A request the server refused for a precondition it names (a UID already used by another
// member, calendar data it cannot read): no login or ETag problem, so told as what it is.
Outcome Refused(long code, const std::vector<std::string>& conditions,
                const std::string& description, const std::string& where) {
    std::string names;
    // Two conditions come out as "a, b". With the condition no-uid-conflict, the description "UID
    // in use" and code 403 the whole message ends in "the server refused it (no-uid-conflict: UID
    // in use; HTTP 403)".
    for (const std::string& c : conditions) names += (names.empty() ? "" : ", ") + c;
    std::string message = where + ": the server refused it (" + names;
    if (!description.empty()) message += ": " + description;
    return Make(Status::ServerError, code, message + "; HTTP " + std::to_string(code) + ")");
}

}  // namespace

// Members are initialised in the order of their declaration, whatever this list says.
// `m_urlProblem` has to be declared before `m_url`, which writes to it, and `m_url` before
// `m_http`, whose login reads it.
DavSession::DavSession(const Account& account)
    : m_account(account),
      m_url(Parse(account.url, m_urlProblem)),
      m_http(LoginOf(account, m_url)) {}

// The gate of every public call. Send, PathOf and Failed dereference `m_url` without a test, so
// nothing may reach them before this has answered Ok.
Outcome DavSession::Ready() const {
    if (!m_url) return Make(Status::ServerError, 0, m_urlProblem);
    // Counts a password from either place, even one in the URL that the account's own user
    // overrides. Plain http with a password passes only for a loopback host; without a password it
    // passes for any host.
    const bool hasPassword = !m_account.password.empty() || !m_url->password.empty();
    if (hasPassword && !m_url->secure && !IsLoopbackHost(m_url->host)) {
        return Make(Status::InsecureLogin, 0,
                    m_url->Shown() +
                        ": a password is sent over plain http only to this computer; use https");
    }
    return {};
}

Reply DavSession::Send(const char* method, const std::string& path,
                       const std::vector<std::string>& headers, std::string_view body) {
    // Joins the path directly to the origin, so `path` must be a resolved one as PathOf gives it,
    // not an href as it was received.
    return m_http.Send(method, m_url->origin + path, headers, body);
}

// Turns a reply that is no success into an outcome. `what` is the path the message names. Callers
// decide beforehand that the reply failed, so a 200 where a multistatus was needed ends in the
// last line as "the server answered HTTP 200".
Outcome DavSession::Failed(const Reply& reply, const std::string& what) const {
    const std::string where = m_url->origin + what;
    // The statuses a server refuses a precondition with (RFC 4918, 4791).
    if (reply.failure == Status::Ok &&
        (reply.code == 403 || reply.code == 409 || reply.code == 412)) {
        // Looked at before the plain statuses: a 403 that names no-uid-conflict would otherwise be
        // told as a refused login, and a 412 with a condition of its own as a change on the
        // server. An error body that names nothing falls through to them.
        const std::vector<std::string> conditions = ErrorConditions(reply.body);
        if (!conditions.empty()) return Refused(reply.code, conditions, {}, where);
    }
    // No answer came, so there is no HTTP code to give and 0 goes out with the reason from the
    // transfer.
    if (reply.failure != Status::Ok) {
        if (reply.failure == Status::Certificate)
            return Make(reply.failure, 0,
                        where + ": the server's certificate was not accepted (" + reply.why + ")");
        return Make(reply.failure, 0, where + ": " + reply.why);
    }
    const long code = reply.code;
    if (code == 401 || code == 403)
        return Make(Status::Unauthorized, code,
                    where + ": the server refused the login (HTTP " + std::to_string(code) + ")");
    if (code == 404 || code == 410)
        return Make(Status::NotFound, code,
                    where + ": not found (HTTP " + std::to_string(code) + ")");
    if (code == 412)
        return Make(Status::PreconditionFailed, code,
                    where + ": changed on the server meanwhile (HTTP 412)");
    if (code >= 300 && code < 400) {
        // Not followed: the login would go wherever the server says. Shown without any login
        // the new address may carry.
        std::string elsewhere = "elsewhere";
        std::string ignored;
        // Built from origin and path alone, which leaves out a user or password in the new
        // address. A Location that does not parse leaves the word "elsewhere" in the message.
        if (const auto moved = ParseCollectionUrl(reply.location, &ignored))
            elsewhere = "to " + moved->origin + moved->path.substr(0, moved->path.size() - 1);
        return Make(Status::ServerError, code,
                    where + ": the server sends the request " + elsewhere + " (HTTP " +
                        std::to_string(code) + "); give the collection's own URL");
    }
    return Make(Status::ServerError, code,
                where + ": the server answered HTTP " + std::to_string(code));
}

// Gives either a path and true, or an outcome and false; the other argument is left untouched.
bool DavSession::PathOf(const std::string& href, std::string& path, Outcome& outcome) const {
    const auto resolved = ResolvePath(*m_url, href);
    if (!resolved) {
        outcome = Make(Status::ServerError, 0, href + " is not on the collection's server");
        return false;
    }
    path = *resolved;
    return true;
}

// Fills `out` before judging the collection, so a NotCalendar outcome still comes with its name
// and href. Failures before that point leave `out` as it was.
Outcome DavSession::Check(Collection& out) {
    if (Outcome ready = Ready(); !ready.Ok()) return ready;
    // Depth 0 asks about the collection itself and not its members.
    const Reply reply = Send("PROPFIND", m_url->path, {kXmlType, "Depth: 0"}, kPropfindBody);
    if (reply.failure != Status::Ok || !IsMultistatus(reply.code))
        return Failed(reply, m_url->path);
    std::string why;
    const auto answer = ParseMultistatus(reply.body, &why);
    if (!answer || answer->responses.empty())
        return Make(Status::ServerError, reply.code, m_url->Shown() + ": " + why);
    // The collection's own response: the one whose path is the collection's, else the first.
    const DavResponse* own = &answer->responses.front();
    // Compared decoded, so that a server answering with %40 where the URL has @ is still
    // recognised. `own` points into `answer`, which must stay alive and unchanged while it is
    // used.
    for (const DavResponse& r : answer->responses) {
        const auto path = ResolvePath(*m_url, r.href);
        if (path && DecodedPath(*path) == DecodedPath(m_url->path)) own = &r;
    }
    // A server may answer a collection that is not there with a multistatus saying so.
    if (own->status == 404 || own->status == 410)
        return Make(Status::NotFound, own->status, m_url->Shown() + ": not found");
    const DavProps& props = own->props;
    const auto ownPath = ResolvePath(*m_url, own->href);
    // Keeps the server's own spelling of the path when it resolves, else the one from the
    // account's URL.
    out.href = ownPath ? *ownPath : m_url->path;
    out.displayName = props.displayName;
    // A server that names no component set is taken to allow events. A calendar whose set names
    // only VTODO has `hasComponentSet` true and `holdsEvents` false, so the result is false and
    // NotCalendar follows below.
    out.holdsEvents = props.isCalendar && (!props.hasComponentSet || props.holdsEvents);
    out.syncToken = props.syncToken;
    // A listed report decides. Only when the server gives no report list at all is a sync token
    // taken as a sign of support; a list without sync-collection means no, token or not.
    out.offersSyncCollection =
        !m_account.ignoreSyncToken &&
        (props.offersSyncCollection || (!props.hasReportSet && !props.syncToken.empty()));
    if (!props.isCalendar)
        return Make(Status::NotCalendar, reply.code,
                    m_url->Shown() + " is not a calendar collection");
    if (!out.holdsEvents)
        return Make(Status::NotCalendar, reply.code,
                    m_url->Shown() + " is a calendar that holds no events");
    return Make(Status::Ok, reply.code, {});
}

// Gathers the changes since `token`, or every member when it is empty, asking again while the
// server cuts its report short. Each round appends to `changed` and moves `newToken` on, so after
// a failure in a later round both hold partial results and only the outcome tells.
Outcome DavSession::Changes(const std::string& token, std::vector<Resource>& changed,
                            std::string& newToken) {
    if (Outcome ready = Ready(); !ready.Ok()) return ready;
    if (m_account.ignoreSyncToken)
        return Make(Status::Unsupported, 0, "sync tokens are switched off for this account");
    std::string from = token;
    const std::string own = DecodedPath(m_url->path);
    for (int round = 0; round < kMostSyncRounds; ++round) {
        const std::string body =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
            "<d:sync-collection xmlns:d=\"DAV:\">" +
            (from.empty() ? std::string("<d:sync-token/>")
                          : "<d:sync-token>" + XmlEscaped(from) + "</d:sync-token>") +
            "<d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop></d:sync-collection>";
        const Reply reply = Send("REPORT", m_url->path, {kXmlType, "Depth: 0"}, body);
        if (reply.failure == Status::Ok && !IsMultistatus(reply.code)) {
            // Checked ahead of Failed, which would report a ServerError. TokenInvalid tells the
            // caller that starting over with an empty token can help.
            if (ErrorNames(reply.body, "valid-sync-token"))
                return Make(Status::TokenInvalid, reply.code,
                            m_url->Shown() + ": the sync token is no longer valid");
            // A server that fails on a token it does not know (xandikos answers 500) is asked
            // for everything again, as for a token it says is too old; a server that fails
            // either way fails again on that request, without a token.
            if (!from.empty() && reply.code == 500)
                return Make(Status::TokenInvalid, reply.code,
                            m_url->Shown() + ": the server failed on the sync token (HTTP 500)");
            // Unsupported tells the caller to compare listings instead of asking for this report
            // again.
            if (reply.code == 405 || reply.code == 501 ||
                ErrorNames(reply.body, "supported-report"))
                return Make(Status::Unsupported, reply.code,
                            m_url->Shown() + ": the server offers no sync-collection report");
        }
        if (reply.failure != Status::Ok || !IsMultistatus(reply.code))
            return Failed(reply, m_url->path);
        std::string why;
        auto answer = ParseMultistatus(reply.body, &why);
        if (!answer) return Make(Status::ServerError, reply.code, m_url->Shown() + ": " + why);
        bool truncated = false;
        for (DavResponse& r : answer->responses) {
            const auto path = ResolvePath(*m_url, r.href);
            if (!path) continue;  // a member on another server is none of this collection's
            // The collection may appear in its own report. It is no member, and its only use here
            // is a 507, which says that more changes wait behind the new token.
            if (DecodedPath(*path) == own) {
                truncated = truncated || r.status == 507;
                continue;
            }
            Resource resource;
            resource.href = *path;
            // A member's own 404 or 410 is how the report says it was deleted. Any other entry is
            // new or changed and carries just its ETag; its body has to be fetched.
            if (r.status == 404 || r.status == 410) {
                resource.removed = true;
            } else {
                resource.etag = std::move(r.props.etag);
            }
            changed.push_back(std::move(resource));
        }
        // Without a token the next call could not carry on from here, so the report counts as
        // failed even though members were read.
        if (answer->syncToken.empty())
            return Make(Status::ServerError, reply.code,
                        m_url->Shown() + ": the server's sync report gave no new token");
        newToken = answer->syncToken;
        // Starting from t0, an answer with a 507 and t1 leads to a second request from t1; if that
        // one has no 507 and gives t2, the loop ends with t2. A token that does not move ends it
        // as well, because the same request would bring the same answer again.
        if (!truncated || newToken == from) return Make(Status::Ok, reply.code, {});
        from = newToken;
    }
    return Make(Status::ServerError, 0, m_url->Shown() + ": the sync report never ended");
}

// Appends the href and ETag of each event member. Bodies are left empty, so a caller can compare
// ETags first and fetch only what differs.
Outcome DavSession::List(std::vector<Resource>& members) {
    if (Outcome ready = Ready(); !ready.Ok()) return ready;
    // Depth 1 makes the query cover the collection's direct members; a report without it applies
    // to the collection alone.
    const Reply reply = Send("REPORT", m_url->path, {kXmlType, "Depth: 1"}, kQueryBody);
    if (reply.failure != Status::Ok || !IsMultistatus(reply.code))
        return Failed(reply, m_url->path);
    std::string why;
    auto answer = ParseMultistatus(reply.body, &why);
    if (!answer) return Make(Status::ServerError, reply.code, m_url->Shown() + ": " + why);
    const std::string own = DecodedPath(m_url->path);
    for (DavResponse& r : answer->responses) {
        const auto path = ResolvePath(*m_url, r.href);
        // Leaves out what is no member here: an href on another server, the collection itself, and
        // one reported as not found.
        if (!path || DecodedPath(*path) == own || r.status == 404) continue;
        Resource resource;
        resource.href = *path;
        resource.etag = std::move(r.props.etag);
        members.push_back(std::move(resource));
    }
    return Make(Status::Ok, reply.code, {});
}

// Fetches all members in one multiget and falls back to single GETs where the server has none. On
// Ok each path asked for is answered in `members`, either with a body or marked removed, but in
// the server's order, so results are to be matched by href.
Outcome DavSession::Fetch(const std::vector<std::string>& hrefs, std::vector<Resource>& members) {
    if (Outcome ready = Ready(); !ready.Ok()) return ready;
    // A multiget without hrefs is not valid, so nothing is sent and the answer is Ok.
    if (hrefs.empty()) return {};
    std::vector<std::string> paths;
    paths.reserve(hrefs.size());
    std::string body =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        "<c:calendar-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
        "<d:prop><d:getetag/><c:calendar-data/></d:prop>";
    for (const std::string& href : hrefs) {
        Outcome outcome;
        std::string path;
        // One href outside the collection's server fails the whole call, before any request is
        // made.
        if (!PathOf(href, path, outcome)) return outcome;
        // A path may hold characters that XML reserves: a & has to go out as &amp; or the body
        // would not parse.
        body += "<d:href>" + XmlEscaped(path) + "</d:href>";
        paths.push_back(std::move(path));
    }
    body += "</c:calendar-multiget>";
    const Reply reply = Send("REPORT", m_url->path, {kXmlType, "Depth: 1"}, body);
    // These answers mean that the report is missing, not that the members are, so the same paths
    // are read one by one.
    if (reply.failure == Status::Ok &&
        (reply.code == 405 || reply.code == 501 ||
         (!IsMultistatus(reply.code) && ErrorNames(reply.body, "supported-report"))))
        return FetchEach(paths, members);
    if (reply.failure != Status::Ok || !IsMultistatus(reply.code))
        return Failed(reply, m_url->path);
    std::string why;
    auto answer = ParseMultistatus(reply.body, &why);
    if (!answer) return Make(Status::ServerError, reply.code, m_url->Shown() + ": " + why);
    // Holds decoded paths, so that a member the server spells differently from the request is not
    // also reported as gone below.
    std::unordered_set<std::string> answered;
    for (DavResponse& r : answer->responses) {
        const auto path = ResolvePath(*m_url, r.href);
        if (!path) continue;
        Resource resource;
        resource.href = *path;
        // An entry without calendar data has nothing to give as an event and is treated like one
        // that is not there.
        if (r.status == 404 || r.status == 410 || !r.props.hasCalendarData) {
            resource.removed = true;
        } else {
            resource.etag = std::move(r.props.etag);
            resource.body = std::move(r.props.calendarData);
        }
        answered.insert(DecodedPath(resource.href));
        members.push_back(std::move(resource));
    }
    // A member the server left out of its answer is not there.
    for (const std::string& path : paths) {
        // Asked for a and b and answered only with a, the set holds a, and b is added here as
        // removed.
        if (answered.contains(DecodedPath(path))) continue;
        Resource gone;
        gone.href = path;
        gone.removed = true;
        members.push_back(std::move(gone));
    }
    return Make(Status::Ok, reply.code, {});
}

// Takes paths already resolved by Fetch and gives the members in that order. The first failure
// ends the loop, leaving the members read so far in `members`; a missing one is no failure.
Outcome DavSession::FetchEach(const std::vector<std::string>& paths,
                              std::vector<Resource>& members) {
    for (const std::string& path : paths) {
        Reply reply = Send("GET", path, {}, {});
        Resource resource;
        resource.href = path;
        if (reply.failure == Status::Ok && (reply.code == 404 || reply.code == 410)) {
            resource.removed = true;
        } else if (reply.failure != Status::Ok || reply.code < 200 || reply.code >= 300) {
            return Failed(reply, path);
        } else {
            // A plain GET carries the ETag in its header, where the multiget has it as a property.
            // It stays empty when the server sends none.
            resource.etag = std::move(reply.etag);
            resource.body = std::move(reply.body);
        }
        members.push_back(std::move(resource));
    }
    return {};
}

Outcome DavSession::Put(const std::string& href, const std::string& body,
                        const std::string& ifMatch, std::string& newEtag) {
    if (Outcome ready = Ready(); !ready.Ok()) return ready;
    Outcome outcome;
    std::string path;
    if (!PathOf(href, path, outcome)) return outcome;
    // An empty `ifMatch` means the member is to be new: "If-None-Match: *" makes the server refuse
    // when something is already there. Otherwise the write goes through only if the server still
    // has that version. Either refusal is a 412 and reaches the caller as PreconditionFailed,
    // unless the body names a condition.
    const std::string condition = ifMatch.empty() ? "If-None-Match: *" : "If-Match: " + ifMatch;
    const Reply reply = Send("PUT", path, {kCalendarType, condition}, body);
    // Has to come before the range test below: 207 lies between 200 and 299 and would pass as a
    // success although the write inside may have failed. `newEtag` is not set on this path.
    if (reply.failure == Status::Ok && IsMultistatus(reply.code)) return MemberAnswer(reply, path);
    if (reply.failure != Status::Ok || reply.code < 200 || reply.code >= 300) {
        // A member already there when none was expected fails the same precondition.
        return Failed(reply, path);
    }
    // May be empty even on success, as a server is free to send no ETag, for example when it
    // altered the data it stored.
    newEtag = reply.etag;
    return Make(Status::Ok, reply.code, {});
}

Outcome DavSession::MemberAnswer(const Reply& reply, const std::string& path) const {
    // A multistatus to a request on one member carries that member's own status: a failure the
    // server wraps this way (xandikos does for a refused PUT) is no success.
    std::string why;
    const auto answer = ParseMultistatus(reply.body, &why);
    if (!answer || answer->responses.empty())
        return Make(Status::ServerError, reply.code, m_url->origin + path + ": " + why);
    // The request named one member, so the first response is taken to be about it.
    const DavResponse& r = answer->responses.front();
    if (r.status >= 200 && r.status < 300) return Make(Status::Ok, r.status, {});
    if (!r.conditions.empty())
        return Refused(r.status, r.conditions, r.description, m_url->origin + path);
    // Wraps the inner status in a bare reply, so that Failed gives it the same meaning as a direct
    // answer: an inner 412 becomes PreconditionFailed. Its body is empty, so no conditions are
    // looked for a second time.
    Reply own;
    own.code = r.status;
    return Failed(own, path);
}

// With an empty `ifMatch` no condition is sent and whatever version the server has is deleted. A
// member already gone comes back as NotFound, which the caller may count as done.
Outcome DavSession::Remove(const std::string& href, const std::string& ifMatch) {
    if (Outcome ready = Ready(); !ready.Ok()) return ready;
    Outcome outcome;
    std::string path;
    if (!PathOf(href, path, outcome)) return outcome;
    std::vector<std::string> headers;
    if (!ifMatch.empty()) headers.push_back("If-Match: " + ifMatch);
    const Reply reply = Send("DELETE", path, headers, {});
    // As in Put, a 207 is opened before the range test so that a wrapped refusal does not pass for
    // a deletion.
    if (reply.failure == Status::Ok && IsMultistatus(reply.code)) return MemberAnswer(reply, path);
    if (reply.failure != Status::Ok || reply.code < 200 || reply.code >= 300)
        return Failed(reply, path);
    return Make(Status::Ok, reply.code, {});
}

}  // namespace platform::caldav::module
