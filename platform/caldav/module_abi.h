// The table between the program and the CalDAV module (vog-caldav.so). It is plain C: texts go in
// as pointer and length, and results come back through the caller's sink during the call, copied
// by the caller, so no object, allocation or exception crosses from one side to the other. The
// module may then keep a C++ runtime of its own, hidden in it, when the program holds a static one.
#pragma once

#include <cstddef>

extern "C" {

struct VogCaldavText {
    const char* data;
    std::size_t size;
};

struct VogCaldavAccount {
    VogCaldavText url;
    VogCaldavText user;
    VogCaldavText password;
    VogCaldavText caFile;
    int timeoutMs;
    int ignoreSyncToken;
};

// What a result's text is.
enum VogCaldavField {
    kVogCaldavHref = 1,         // Collection::href
    kVogCaldavDisplayName = 2,  // Collection::displayName
    kVogCaldavSyncToken = 3,    // Collection::syncToken, or Changes' new token
    kVogCaldavEtag = 4,         // Put's new ETag
    kVogCaldavPassword = 5,     // a password found in the Secret Service
};

enum VogCaldavFlag {
    kVogCaldavHoldsEvents = 1,
    kVogCaldavOffersSyncCollection = 2,
};

// The caller's side of one call. Every text is valid only during the callback. A callback never
// throws; it notes a failure of its own (no memory) in its context.
struct VogCaldavSink {
    void* context;
    // Once, at the end: the status (platform::caldav::Status as a number), the HTTP status, and a
    // message for people.
    void (*outcome)(void* context, int status, int httpCode, VogCaldavText message);
    void (*text)(void* context, int field, VogCaldavText value);
    void (*flag)(void* context, int flag, int value);
    void (*resource)(void* context, VogCaldavText href, VogCaldavText etag, VogCaldavText body,
                     int removed);
};

struct VogCaldavSession;  // the module's own

struct VogCaldavEntry {
    int version;
    // A session on the account (copied); null only when no memory is left.
    VogCaldavSession* (*open)(const VogCaldavAccount* account);
    void (*close)(VogCaldavSession* session);
    void (*check)(VogCaldavSession* session, const VogCaldavSink* sink);
    void (*changes)(VogCaldavSession* session, VogCaldavText token, const VogCaldavSink* sink);
    void (*list)(VogCaldavSession* session, const VogCaldavSink* sink);
    void (*fetch)(VogCaldavSession* session, const VogCaldavText* hrefs, std::size_t count,
                  const VogCaldavSink* sink);
    void (*put)(VogCaldavSession* session, VogCaldavText href, VogCaldavText body,
                VogCaldavText ifMatch, const VogCaldavSink* sink);
    void (*remove)(VogCaldavSession* session, VogCaldavText href, VogCaldavText ifMatch,
                   const VogCaldavSink* sink);
    // The Secret Service: Unsupported (as a status) when none answers on the session bus.
    // Lookup gives the password as kVogCaldavPassword, or nothing with status Ok when none is kept.
    void (*storeSecret)(VogCaldavText url, VogCaldavText user, VogCaldavText password,
                        const VogCaldavSink* sink);
    void (*lookupSecret)(VogCaldavText url, VogCaldavText user, const VogCaldavSink* sink);
};

using VogCaldavEntryProc = const VogCaldavEntry* (*)();

}  // extern "C"

namespace platform::caldav::module {

inline constexpr char kFileName[] = "vog-caldav.so";
inline constexpr char kEntrySymbol[] = "vog_caldav_module";
// Raised whenever the table changes; a module of another version is refused.
inline constexpr int kVersion = 1;

}  // namespace platform::caldav::module
