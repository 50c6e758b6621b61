// The program's side of the CalDAV module: a Session over the module's plain C table, and the
// password kept in the Secret Service or, without one, in the private file.
#include "platform/caldav/caldav.h"

#include "platform/caldav/module_abi.h"
#include "platform/caldav/module_loader.h"
#include "platform/caldav/secret_file.h"

namespace platform::caldav {

namespace {

// Only a view: `text` must stay alive and unchanged for as long as the result is used, so a
// temporary may be passed only within the call that reads it.
VogCaldavText Text(const std::string& text) {
    return {text.data(), text.size()};
}

// Takes a copy, since the view belongs to the module. Null data gives an empty string whatever the
// size says.
std::string Str(VogCaldavText text) {
    return text.data == nullptr ? std::string() : std::string(text.data, text.size);
}

// What the module hands back during one call, copied into the caller's objects. The callbacks
// never throw: a failure to copy is noted and turns the outcome into ServerError.
struct Collector {
    Outcome outcome;
    // Set only by OnOutcome; still false after the call, it means the module returned without
    // reporting.
    bool answered = false;
    bool noMemory = false;
    // The targets belong to the caller. Each method sets just those its request can fill, and a
    // callback drops a value whose target is null.
    Collection* collection = nullptr;
    std::vector<Resource>* resources = nullptr;
    std::string* token = nullptr;
    std::string* etag = nullptr;
    std::optional<std::string> password;

    // The sink carries the collector's address, so the collector must neither move nor go away
    // before the module's call has returned.
    VogCaldavSink Sink() { return {this, &OnOutcome, &OnText, &OnFlag, &OnResource}; }

    // Called once, after the module has returned, as it moves the outcome out. A failed copy
    // outranks even a reported Ok, because the caller's objects may then be incomplete.
    Outcome Result() {
        if (noMemory) {
            outcome.status = Status::ServerError;
            outcome.message = "out of memory";
        } else if (!answered) {
            outcome.status = Status::ServerError;
            outcome.message = "the CalDAV module gave no answer";
        }
        return std::move(outcome);
    }

    static void OnOutcome(void* context, int status, int httpCode, VogCaldavText message) {
        auto* self = static_cast<Collector*>(context);
        self->answered = true;
        // The status crosses the C table as a plain int. The check needs Ok to stay the first
        // value of Status and ModuleMissing the last: they are 0 and 11 now, so 12 or -1 becomes
        // ServerError.
        self->outcome.status = status >= static_cast<int>(Status::Ok) &&
                                       status <= static_cast<int>(Status::ModuleMissing)
                                   ? static_cast<Status>(status)
                                   : Status::ServerError;
        self->outcome.httpCode = httpCode;
        // Copying the message may throw, and an exception must not pass through the module's C
        // calls.
        try {
            self->outcome.message = Str(message);
        } catch (...) {
            self->noMemory = true;
        }
    }

    static void OnText(void* context, int field, VogCaldavText value) {
        auto* self = static_cast<Collector*>(context);
        try {
            switch (field) {
                case kVogCaldavHref:
                    if (self->collection != nullptr) self->collection->href = Str(value);
                    break;
                case kVogCaldavDisplayName:
                    if (self->collection != nullptr) self->collection->displayName = Str(value);
                    break;
                // Shared by two requests: Check sets `collection` and Changes sets `token`, so the
                // value goes to whichever is there.
                case kVogCaldavSyncToken:
                    if (self->collection != nullptr) self->collection->syncToken = Str(value);
                    if (self->token != nullptr) *self->token = Str(value);
                    break;
                case kVogCaldavEtag:
                    if (self->etag != nullptr) *self->etag = Str(value);
                    break;
                case kVogCaldavPassword:
                    self->password = Str(value);
                    break;
                // A field not known here is ignored and does not fail the call.
                default:
                    break;
            }
        } catch (...) {
            self->noMemory = true;
        }
    }

    static void OnFlag(void* context, int flag, int value) {
        auto* self = static_cast<Collector*>(context);
        if (self->collection == nullptr) return;
        if (flag == kVogCaldavHoldsEvents) self->collection->holdsEvents = value != 0;
        if (flag == kVogCaldavOffersSyncCollection)
            self->collection->offersSyncCollection = value != 0;
    }

    static void OnResource(void* context, VogCaldavText href, VogCaldavText etag,
                           VogCaldavText body, int removed) {
        auto* self = static_cast<Collector*>(context);
        // Changes, List and Fetch set this target; for the other requests members are dropped.
        if (self->resources == nullptr) return;
        try {
            Resource resource;
            resource.href = Str(href);
            resource.etag = Str(etag);
            resource.body = Str(body);
            resource.removed = removed != 0;
            // Appends only. None of the methods clears the caller's vector first, so what it held
            // before stays in front of the new members.
            self->resources->push_back(std::move(resource));
        } catch (...) {
            self->noMemory = true;
        }
    }
};

// Owns the module's session but not the entry table, which must outlive it. Each request follows
// one pattern: a fresh Collector is pointed at the caller's objects, the module fills it through
// the sink during the call, and Result settles the outcome.
class ModuleSession final : public Session {
  public:
    ModuleSession(const VogCaldavEntry* entry, VogCaldavSession* session)
        : m_entry(entry), m_session(session) {}
    ~ModuleSession() override { m_entry->close(m_session); }
    ModuleSession(const ModuleSession&) = delete;
    ModuleSession& operator=(const ModuleSession&) = delete;

    Outcome Check(Collection& out) override {
        // Starts from the defaults, so that what the module does not mention reads as empty or
        // false and not as left over from an earlier check.
        out = Collection{};
        Collector collector;
        collector.collection = &out;
        const VogCaldavSink sink = collector.Sink();
        m_entry->check(m_session, &sink);
        return collector.Result();
    }

    Outcome Changes(const std::string& token, std::vector<Resource>& changed,
                    std::string& newToken) override {
        Collector collector;
        collector.resources = &changed;
        // Left as the caller had it when the module sends no token.
        collector.token = &newToken;
        const VogCaldavSink sink = collector.Sink();
        m_entry->changes(m_session, Text(token), &sink);
        return collector.Result();
    }

    Outcome List(std::vector<Resource>& members) override {
        Collector collector;
        collector.resources = &members;
        const VogCaldavSink sink = collector.Sink();
        m_entry->list(m_session, &sink);
        return collector.Result();
    }

    Outcome Fetch(const std::vector<std::string>& hrefs, std::vector<Resource>& members) override {
        // The views point into the strings of `hrefs`, which the caller keeps alive during the
        // call; the vector itself only has to last until fetch returns.
        std::vector<VogCaldavText> texts;
        texts.reserve(hrefs.size());
        for (const std::string& href : hrefs) texts.push_back(Text(href));
        Collector collector;
        collector.resources = &members;
        const VogCaldavSink sink = collector.Sink();
        m_entry->fetch(m_session, texts.data(), texts.size(), &sink);
        return collector.Result();
    }

    Outcome Put(const std::string& href, const std::string& body, const std::string& ifMatch,
                std::string& newEtag) override {
        // Cleared first, so that empty afterwards means no ETag came. `newEtag` must therefore be
        // another string than `ifMatch`, which is read only below.
        newEtag.clear();
        Collector collector;
        collector.etag = &newEtag;
        const VogCaldavSink sink = collector.Sink();
        m_entry->put(m_session, Text(href), Text(body), Text(ifMatch), &sink);
        return collector.Result();
    }

    Outcome Remove(const std::string& href, const std::string& ifMatch) override {
        // No target is set: a removal yields nothing but its outcome.
        Collector collector;
        const VogCaldavSink sink = collector.Sink();
        m_entry->remove(m_session, Text(href), Text(ifMatch), &sink);
        return collector.Result();
    }

  private:
    const VogCaldavEntry* m_entry;
    VogCaldavSession* m_session;
};

Outcome Missing(std::string why) {
    Outcome outcome;
    outcome.status = Status::ModuleMissing;
    outcome.message = std::move(why);
    return outcome;
}

}  // namespace

// The reason in `whyNot` is written only on failure, and a null `whyNot` is allowed.
std::unique_ptr<Session> Open(const Account& account, std::string* whyNot) {
    std::string why;
    const VogCaldavEntry* entry = module::Load(&why);
    if (entry == nullptr) {
        if (whyNot != nullptr) *whyNot = why;
        return nullptr;
    }
    // The struct holds views into `account`, not copies, and the switch as 1 or 0 since the table
    // is plain C.
    const VogCaldavAccount c{Text(account.url),      Text(account.user),
                             Text(account.password), Text(account.caFile),
                             account.timeoutMs,      account.ignoreSyncToken ? 1 : 0};
    VogCaldavSession* session = entry->open(&c);
    // The module gives no reason with a null session, so it is reported as lack of memory.
    if (session == nullptr) {
        if (whyNot != nullptr) *whyNot = "out of memory";
        return nullptr;
    }
    return std::make_unique<ModuleSession>(entry, session);
}

// Tries the secret service through the module and turns to the file only when that answers
// Unsupported. Any other failure is returned as it is, so a service that is there but refuses does
// not cause the password to be written to the file. Without the module nothing is stored at all.
Outcome StorePassword(const std::string& configDir, const std::string& url, const std::string& user,
                      const std::string& password, SecretPlace* place) {
    std::string why;
    const VogCaldavEntry* entry = module::Load(&why);
    if (entry == nullptr) return Missing(why);
    Collector collector;
    const VogCaldavSink sink = collector.Sink();
    entry->storeSecret(Text(url), Text(user), Text(password), &sink);
    Outcome outcome = collector.Result();
    if (outcome.status != Status::Unsupported) {
        if (outcome.Ok()) {
            // Set before the file is cleaned up: if that fails, its outcome is returned although
            // the service already holds the password.
            if (place != nullptr) *place = SecretPlace::Service;
            // One kept in the file while no service answered would come back, stale, whenever
            // none answers again.
            Outcome forgotten = secret_file::Forget(configDir, url, user);
            if (!forgotten.Ok()) return forgotten;
        }
        return outcome;
    }
    outcome = secret_file::Store(configDir, url, user, password);
    // `place` is written only once the password is stored; on failure it keeps the caller's value.
    if (outcome.Ok() && place != nullptr) *place = SecretPlace::File;
    return outcome;
}

// Asks the service first and the file second, the reverse of nothing but the order StorePassword
// prefers, so a password found in the service hides one in the file. Without the module the file
// is not looked at either.
std::optional<std::string> LookupPassword(const std::string& configDir, const std::string& url,
                                          const std::string& user, std::string* whyNot) {
    std::string why;
    const VogCaldavEntry* entry = module::Load(&why);
    if (entry == nullptr) {
        if (whyNot != nullptr) *whyNot = why;
        return std::nullopt;
    }
    Collector collector;
    const VogCaldavSink sink = collector.Sink();
    entry->lookupSecret(Text(url), Text(user), &sink);
    const Outcome service = collector.Result();
    // A password that arrived is enough; the status that came with it is not looked at.
    if (collector.password) return std::move(collector.password);
    // Kept in the file when no service answered at the time it was stored.
    std::string fileWhy;
    auto password = secret_file::Lookup(configDir, url, user, &fileWhy);
    if (password) return password;
    // The file's reason goes first, then the service's. A service that answered Ok or Unsupported
    // is no failure, so the reason is then empty: simply no password is kept.
    if (whyNot != nullptr) {
        *whyNot = !fileWhy.empty()                                        ? fileWhy
                  : service.Ok() || service.status == Status::Unsupported ? std::string()
                                                                          : service.message;
    }
    return std::nullopt;
}

}  // namespace platform::caldav
