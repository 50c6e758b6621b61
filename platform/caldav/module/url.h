// The collection's URL taken apart, and the members' hrefs resolved against it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::caldav::module {

struct CollectionUrl {
    std::string origin;  // "https://host[:port]", no login
    std::string path;    // the collection's path, percent-encoded, ending in '/'
    std::string host;    // as written, an IPv6 address in brackets
    bool secure = false;
    std::string user;      // a login written into the URL, when any
    std::string password;  // never shown
    // The URL without any login, for messages.
    std::string Shown() const { return origin + path; }
};

// The URL taken apart, or nothing with the reason in `whyNot` (which never repeats a password).
std::optional<CollectionUrl> ParseCollectionUrl(const std::string& url, std::string* whyNot);

// A host name that is an address on this machine's loopback: "localhost", 127.0.0.0/8, [::1].
bool IsLoopbackHost(std::string_view host);

// The path of an href as a server writes it (an absolute path, a full URL of the same origin, or a
// name relative to the collection), percent-encoded where a byte may not stand in a URL path;
// nothing when it names another server.
std::optional<std::string> ResolvePath(const CollectionUrl& collection, std::string_view href);

// The path with every percent escape decoded, for comparing two spellings of one href.
std::string DecodedPath(std::string_view path);

}  // namespace platform::caldav::module
