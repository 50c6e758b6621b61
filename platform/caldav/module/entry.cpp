// The module's entry: the table the program looks up by name once it has loaded the module. Every
// function answers through the caller's sink and lets no exception out.
#include <libxml/parser.h>

#include <mutex>
#include <new>

#include "platform/caldav/module/secret_service.h"
#include "platform/caldav/module/session.h"
#include "platform/caldav/module_abi.h"

// Wraps the session in the type the program holds only as a pointer: Open makes it, each session
// call borrows it, and Close frees it.
struct VogCaldavSession {
    platform::caldav::module::DavSession dav;
};

namespace {

using platform::caldav::Account;
using platform::caldav::Collection;
using platform::caldav::Outcome;
using platform::caldav::Resource;
using platform::caldav::Status;
using platform::caldav::module::DavSession;

// Copies the caller's bytes, so its buffer need only live until the call returns. A null pointer
// becomes an empty string whatever size came with it, because std::string must not be built from a
// null pointer with a length.
std::string Str(VogCaldavText text) {
    return text.data == nullptr ? std::string() : std::string(text.data, text.size);
}

// Lends the string's own bytes without copying. The view ends with the string, so a sink that
// wants to keep the text has to copy it during the call.
VogCaldavText Text(const std::string& text) {
    return {text.data(), text.size()};
}

// Ends a call: the functions here send their texts, flags and resources first and the outcome
// last, so the caller knows nothing more follows.
void Answer(const VogCaldavSink* sink, const Outcome& outcome) {
    sink->outcome(sink->context, static_cast<int>(outcome.status), outcome.httpCode,
                  Text(outcome.message));
}

// Sends one call per resource in the order given. For a removed one the etag and body go out as
// empty texts.
void Resources(const VogCaldavSink* sink, const std::vector<Resource>& resources) {
    for (const Resource& r : resources)
        sink->resource(sink->context, Text(r.href), Text(r.etag), Text(r.body), r.removed ? 1 : 0);
}

// Runs `work`, which answers through the sink; a failure of memory answers ServerError.
template <typename Work>
void Guarded(const VogCaldavSink* sink, Work&& work) {
    // An exception must not cross into the program through a C function table, so it is turned
    // into an outcome here. Resources or texts sent before the throw have already reached the
    // sink; the ServerError outcome tells the caller not to rely on them.
    try {
        work();
    } catch (const std::exception& e) {
        Outcome outcome;
        outcome.status = Status::ServerError;
        outcome.message = e.what();
        try {
            Answer(sink, outcome);
        } catch (...) {
            // Last resort with nothing left to build: a null text of size 0 stands for the missing
            // message.
            sink->outcome(sink->context, static_cast<int>(Status::ServerError), 0, {nullptr, 0});
        }
    } catch (...) {
        sink->outcome(sink->context, static_cast<int>(Status::ServerError), 0, {nullptr, 0});
    }
}

// Returns null when anything throws, since there is no sink to report through yet. A malformed URL
// is no failure here: the session is still made, and each later call on it answers with the URL's
// problem.
VogCaldavSession* Open(const VogCaldavAccount* account) {
    static std::once_flag once;
    try {
        // libxml2 wants its global state set up before several threads parse, so this runs once
        // per process, ahead of the first session.
        std::call_once(once, [] { xmlInitParser(); });
        Account copy;
        copy.url = Str(account->url);
        copy.user = Str(account->user);
        copy.password = Str(account->password);
        copy.caFile = Str(account->caFile);
        copy.timeoutMs = account->timeoutMs;
        copy.ignoreSyncToken = account->ignoreSyncToken != 0;
        return new VogCaldavSession{DavSession(copy)};
    } catch (...) {
        return nullptr;
    }
}

// Deleting null does nothing, so the null of a failed Open may be passed here.
void Close(VogCaldavSession* session) {
    delete session;
}

// The properties go out whatever the outcome is. For a collection that is no calendar the caller
// still gets its href and display name before the NotCalendar outcome; when the server was not
// reached they are empty.
void Check(VogCaldavSession* session, const VogCaldavSink* sink) {
    Guarded(sink, [&] {
        Collection collection;
        const Outcome outcome = session->dav.Check(collection);
        sink->text(sink->context, kVogCaldavHref, Text(collection.href));
        sink->text(sink->context, kVogCaldavDisplayName, Text(collection.displayName));
        sink->text(sink->context, kVogCaldavSyncToken, Text(collection.syncToken));
        sink->flag(sink->context, kVogCaldavHoldsEvents, collection.holdsEvents ? 1 : 0);
        sink->flag(sink->context, kVogCaldavOffersSyncCollection,
                   collection.offersSyncCollection ? 1 : 0);
        Answer(sink, outcome);
    });
}

// An empty token asks for the whole collection. The new token is sent after the resources and
// before the outcome, and should be kept only when that outcome is Ok, because a report failing in
// a later round may have filled both already.
void Changes(VogCaldavSession* session, VogCaldavText token, const VogCaldavSink* sink) {
    Guarded(sink, [&] {
        std::vector<Resource> changed;
        std::string newToken;
        const Outcome outcome = session->dav.Changes(Str(token), changed, newToken);
        Resources(sink, changed);
        sink->text(sink->context, kVogCaldavSyncToken, Text(newToken));
        Answer(sink, outcome);
    });
}

void List(VogCaldavSession* session, const VogCaldavSink* sink) {
    Guarded(sink, [&] {
        std::vector<Resource> members;
        const Outcome outcome = session->dav.List(members);
        Resources(sink, members);
        Answer(sink, outcome);
    });
}

// Copies the array before any request, and does not touch `hrefs` when `count` is 0, so it may be
// null then.
void Fetch(VogCaldavSession* session, const VogCaldavText* hrefs, std::size_t count,
           const VogCaldavSink* sink) {
    Guarded(sink, [&] {
        std::vector<std::string> wanted;
        wanted.reserve(count);
        for (std::size_t i = 0; i < count; ++i) wanted.push_back(Str(hrefs[i]));
        std::vector<Resource> members;
        const Outcome outcome = session->dav.Fetch(wanted, members);
        Resources(sink, members);
        Answer(sink, outcome);
    });
}

void Put(VogCaldavSession* session, VogCaldavText href, VogCaldavText body, VogCaldavText ifMatch,
         const VogCaldavSink* sink) {
    Guarded(sink, [&] {
        std::string etag;
        const Outcome outcome = session->dav.Put(Str(href), Str(body), Str(ifMatch), etag);
        // Empty when the write failed or the server sent no ETag with its answer; the caller then
        // has no version to give as the next `ifMatch`.
        sink->text(sink->context, kVogCaldavEtag, Text(etag));
        Answer(sink, outcome);
    });
}

void Remove(VogCaldavSession* session, VogCaldavText href, VogCaldavText ifMatch,
            const VogCaldavSink* sink) {
    Guarded(sink, [&] { Answer(sink, session->dav.Remove(Str(href), Str(ifMatch))); });
}

// Shared by both secret functions, so that a desktop without the service is told apart
// (Unsupported) from a service that failed (ServerError).
Outcome NoService() {
    Outcome outcome;
    outcome.status = Status::Unsupported;
    outcome.message = "no Secret Service answers on the session bus";
    return outcome;
}

void StoreSecret(VogCaldavText url, VogCaldavText user, VogCaldavText password,
                 const VogCaldavSink* sink) {
    Guarded(sink, [&] {
        using namespace platform::caldav::module;
        Answer(sink, SecretServiceAnswers() ? StoreInService(Str(url), Str(user), Str(password))
                                            : NoService());
    });
}

void LookupSecret(VogCaldavText url, VogCaldavText user, const VogCaldavSink* sink) {
    Guarded(sink, [&] {
        using namespace platform::caldav::module;
        if (!SecretServiceAnswers()) {
            Answer(sink, NoService());
            return;
        }
        std::optional<std::string> password;
        const Outcome outcome = LookupInService(Str(url), Str(user), password);
        // Sent only when a password was found. An Ok outcome with no password text before it means
        // that none is kept, which differs from an empty password being kept.
        if (password) sink->text(sink->context, kVogCaldavPassword, Text(*password));
        Answer(sink, outcome);
    });
}

// The initialisers are positional and must follow the field order of VogCaldavEntry. Check and
// List have the same signature, so swapping those two would still compile and call the wrong one.
constexpr VogCaldavEntry kEntry{
    platform::caldav::module::kVersion,
    Open,
    Close,
    Check,
    Changes,
    List,
    Fetch,
    Put,
    Remove,
    StoreSecret,
    LookupSecret,
};

}  // namespace

// C linkage keeps the name unmangled and default visibility exports it, so that a lookup by name
// finds it. The table is static: the pointer holds as long as the module stays loaded and is not
// to be freed.
extern "C" [[gnu::visibility("default")]] const VogCaldavEntry* vog_caldav_module() {
    return &kEntry;
}
