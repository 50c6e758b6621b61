#include "platform/caldav/module/url.h"

#include <curl/curl.h>

#include <array>
#include <memory>

namespace platform::caldav::module {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// One part of the URL, empty when it has none.
std::string Part(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, flags) != CURLUE_OK || text == nullptr) return {};
    std::string value(text);
    curl_free(text);
    return value;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// Bytes that may stand in a path as they are (RFC 3986 pchar and '/'); '%' is taken as an escape
// already made.
bool PathByte(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    constexpr std::string_view kOthers = "-._~!$&'()*+,;=:@/%";
    return kOthers.find(static_cast<char>(c)) != std::string_view::npos;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Encoded(std::string_view path) {
    constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                           '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char ch = path[i];
        const auto c = static_cast<unsigned char>(ch);
        // A '%' stays as the start of an escape only when two hex digits follow it.
        const bool escape = ch == '%' && i + 2 < path.size() && HexValue(path[i + 1]) >= 0 &&
                            HexValue(path[i + 2]) >= 0;
        if (PathByte(c) && (ch != '%' || escape)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace

std::optional<CollectionUrl> ParseCollectionUrl(const std::string& url, std::string* whyNot) {
    UrlHandle handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        *whyNot = "the address is not a URL";
        return std::nullopt;
    }
    CollectionUrl out;
    const std::string scheme = Part(handle.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https") {
        *whyNot = "the address is not an http or https URL";
        return std::nullopt;
    }
    out.secure = scheme == "https";
    out.host = Part(handle.get(), CURLUPART_HOST);
    if (out.host.empty()) {
        *whyNot = "the URL names no server";
        return std::nullopt;
    }
    out.origin = scheme + "://" + out.host;
    const std::string port = Part(handle.get(), CURLUPART_PORT);
    if (!port.empty()) out.origin += ":" + port;
    out.path = Encoded(Part(handle.get(), CURLUPART_PATH));
    if (out.path.empty() || out.path.front() != '/') out.path.insert(0, "/");
    if (out.path.back() != '/') out.path += '/';
    out.user = Part(handle.get(), CURLUPART_USER, CURLU_URLDECODE);
    out.password = Part(handle.get(), CURLUPART_PASSWORD, CURLU_URLDECODE);
    return out;
}

bool IsLoopbackHost(std::string_view host) {
    if (EqualsNoCase(host, "localhost") || host == "[::1]") return true;
    // 127.0.0.0/8 as a dotted address of four decimal parts.
    if (!StartsWith(host, "127.")) return false;
    int parts = 0;
    std::size_t i = 0;
    while (i <= host.size()) {
        std::size_t digits = 0;
        int value = 0;
        while (i < host.size() && host[i] >= '0' && host[i] <= '9' && digits < 4) {
            value = value * 10 + (host[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255) return false;
        ++parts;
        if (i == host.size()) break;
        if (host[i] != '.') return false;
        ++i;
    }
    return parts == 4;
}

std::optional<std::string> ResolvePath(const CollectionUrl& collection, std::string_view href) {
    while (!href.empty() && (href.front() == ' ' || href.front() == '\t' || href.front() == '\n' ||
                             href.front() == '\r'))
        href.remove_prefix(1);
    while (!href.empty() && (href.back() == ' ' || href.back() == '\t' || href.back() == '\n' ||
                             href.back() == '\r'))
        href.remove_suffix(1);
    if (StartsWithNoCase(href, "http://") || StartsWithNoCase(href, "https://")) {
        // Only the collection's own server: the login goes nowhere else.
        const std::size_t pathStart = href.find('/', href.find("//") + 2);
        const std::string_view origin = href.substr(0, pathStart);
        if (!EqualsNoCase(origin, collection.origin)) return std::nullopt;
        href = pathStart == std::string_view::npos ? std::string_view("/") : href.substr(pathStart);
    }
    if (!href.empty() && href.front() == '/') return Encoded(href);
    return collection.path + Encoded(href);
}

std::string DecodedPath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%' && i + 2 < path.size() && HexValue(path[i + 1]) >= 0 &&
            HexValue(path[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2]));
            i += 2;
        } else {
            out += path[i];
        }
    }
    return out;
}

}  // namespace platform::caldav::module
