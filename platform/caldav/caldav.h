// CalDAV (RFC 4791) calendar collections over HTTP and HTTPS: the requests a two-way sync needs,
// and the password kept for them. The network, XML and secret-store libraries live in a module of
// their own (vog-caldav.so beside the program), loaded at the first call, so that a run with no
// server set maps none of them. Every call blocks for at most the account's timeout per request
// and may be made from any one thread at a time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::caldav {

struct Account {
    std::string url;               // the calendar collection
    std::string user;              // empty: no login
    std::string password;          // never logged, shown or written anywhere by this layer
    std::string caFile;            // certificates (PEM) of a private CA; empty: the system's store
    int timeoutMs = 10000;         // each request, connecting included
    bool ignoreSyncToken = false;  // behave as if the server offered no sync-collection report
};

enum class Status {
    Ok,
    Offline,             // no answer: name not found, refused, timed out
    Unauthorized,        // 401/403: the login was refused
    Certificate,         // the server's certificate could not be verified
    InsecureLogin,       // a password would go over plain http to an address not on loopback
    NotCalendar,         // the URL is not a calendar collection that holds events
    PreconditionFailed,  // 412: the resource's ETag is not the one given (changed meanwhile)
    NotFound,            // 404/410
    TokenInvalid,        // the sync token is no longer valid: list everything again
    Unsupported,         // the server lacks the report asked for
    ServerError,         // any other failure: the message says what
    ModuleMissing,       // vog-caldav.so could not be loaded: the message says why
};

struct Outcome {
    Status status = Status::Ok;
    int httpCode = 0;     // the HTTP status, 0 when none came
    std::string message;  // for people; holds no password
    bool Ok() const { return status == Status::Ok; }
};

// A member of the collection.
struct Resource {
    std::string href;      // the path as the server names it
    std::string etag;      // as the server sent it, quotes included
    std::string body;      // the iCalendar text; empty when only listed
    bool removed = false;  // a sync-collection report's removed member
};

struct Collection {
    std::string href;          // the collection's path
    std::string displayName;   // empty when the server gives none
    bool holdsEvents = false;  // a calendar collection whose components include VEVENT
    bool offersSyncCollection = false;
    std::string syncToken;  // empty when the server gives none
};

// A member's href may be given as the server names it, as a full URL on the collection's server, or
// as a name relative to the collection ("UID.ics"); bytes a URL may not hold are escaped. Every
// href given back is an absolute path ("/cal/UID.ics"), the collection's included.
class Session {
  public:
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    virtual ~Session() = default;
    // PROPFIND of the collection itself.
    virtual Outcome Check(Collection& out) = 0;
    // The members changed since `token` (empty: every member) through the sync-collection
    // report: hrefs and ETags, removed members flagged; `newToken` is the token to give next time.
    // Unsupported when the server (or the account's switch) offers no such report, TokenInvalid
    // when the token is too old.
    virtual Outcome Changes(const std::string& token, std::vector<Resource>& changed,
                            std::string& newToken) = 0;
    // Every VEVENT-holding member, hrefs and ETags (a calendar-query report).
    virtual Outcome List(std::vector<Resource>& members) = 0;
    // The members named, with their bodies (a calendar-multiget report; GET when the server has no
    // such report). A member that is gone comes back removed.
    virtual Outcome Fetch(const std::vector<std::string>& hrefs,
                          std::vector<Resource>& members) = 0;
    // PUT of `body` to `href`: with `ifMatch` empty only when nothing is there (If-None-Match: *),
    // else only when the member's ETag is `ifMatch`. `newEtag` is the member's ETag after, empty
    // when the server did not say (the caller then lists it again).
    virtual Outcome Put(const std::string& href, const std::string& body,
                        const std::string& ifMatch, std::string& newEtag) = 0;
    // DELETE of `href`, only when its ETag is `ifMatch` (any, when empty).
    virtual Outcome Remove(const std::string& href, const std::string& ifMatch) = 0;
};

// A session on the account's collection; null with the reason in `whyNot` when the module cannot
// be loaded. Nothing is sent before the first call.
std::unique_ptr<Session> Open(const Account& account, std::string* whyNot);

// Where a password is kept.
enum class SecretPlace {
    Service,  // the desktop's Secret Service, when one answers on the session bus
    File,     // "caldav.secret" in the configuration directory, created 0600
};

// Keeps `password` for `url` and `user`: in the Secret Service when one answers, else in the
// file in `configDir`. Where it went in `place`.
Outcome StorePassword(const std::string& configDir, const std::string& url, const std::string& user,
                      const std::string& password, SecretPlace* place);

// The password kept for `url` and `user`, or nothing (with the reason in `whyNot`, empty when
// simply none is kept). A secret file that others can read is refused, never read.
std::optional<std::string> LookupPassword(const std::string& configDir, const std::string& url,
                                          const std::string& user, std::string* whyNot);

}  // namespace platform::caldav
