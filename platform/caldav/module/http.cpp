/*
 * Sends one HTTP request at a time through a reused libcurl handle and gathers the answer in a
 * Reply. Send runs Perform, and runs it once more when the server turns out to take only Digest.
 * Perform sets every option afresh and points libcurl at the local Received, which OnBody and
 * OnHeader fill while the transfer runs. Failures of the transfer become a Status through
 * StatusOf, while an HTTP error status is still an answer, left in `code` for the caller to judge.
 * The handle and the chosen scheme are shared between calls without a lock, so one object must not
 * be used by two threads at once.
 */
#include "platform/caldav/module/http.h"

#include <array>
#include <cstring>
#include <mutex>
#include <utility>

namespace platform::caldav::module {

namespace {

// A server's answer larger than this is refused rather than held (a calendar of many thousand
// events is a few megabytes).
constexpr std::size_t kMostReplyBytes = 256u << 20;

// Owns the header list, which libcurl does not copy: it has to outlive the transfer, and is freed
// on every way out of Perform.
struct HeaderList {
    curl_slist* list = nullptr;
    HeaderList() = default;
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;
    ~HeaderList() { curl_slist_free_all(list); }
    bool Add(const std::string& header) {
        // On failure curl_slist_append returns null and leaves the old list as it was, so `list`
        // is replaced only after the check; assigning the result directly would leak the earlier
        // headers.
        curl_slist* next = curl_slist_append(list, header.c_str());
        if (next == nullptr) return false;
        list = next;
        return true;
    }
};

// What the two callbacks share during one transfer. It lives on Perform's stack, so libcurl may
// use the pointer only until curl_easy_perform returns.
struct Received {
    Reply* reply = nullptr;
    bool tooLarge = false;
    bool digest = false;  // challenges seen in the last answer's headers
    bool basic = false;
};

bool HasNoCase(std::string_view text, std::string_view word) {
    // Written as an addition, because `text.size() - word.size()` would wrap round for a text
    // shorter than the word. Such a text never enters the loop and gives false.
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
        if (strncasecmp(text.data() + i, word.data(), word.size()) == 0) return true;
    }
    return false;
}

// Called once per piece as the body arrives. Returning a number other than the bytes given makes
// libcurl abort the transfer, which is how both failures here stop it.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* received = static_cast<Received*>(user);
    const size_t bytes = size * count;
    // Tested before appending, so the body never grows past 256 MiB (256 << 20 = 268,435,456
    // bytes), whatever length the server announces.
    if (received->reply->body.size() + bytes > kMostReplyBytes) {
        received->tooLarge = true;
        return 0;
    }
    try {
        received->reply->body.append(data, bytes);
    } catch (...) {
        // An exception must not pass through libcurl's C frames. Running out of memory is reported
        // like an answer over the limit.
        received->tooLarge = true;
        return 0;
    }
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* received = static_cast<Received*>(user);
    const size_t bytes = size * count;
    // The header line is not null-terminated and still ends in CR LF, hence the view with an
    // explicit length and the bounded comparisons below.
    std::string_view line(data, bytes);
    // Each status line starts the headers of a new answer (after a 100 Continue, say).
    if (line.substr(0, 5) == "HTTP/") {
        // With Digest, libcurl may receive a 401 and then the real answer in one transfer.
        // Clearing here keeps the first answer's headers from being taken for the last one's.
        received->reply->etag.clear();
        received->reply->location.clear();
        received->digest = received->basic = false;
    }
    constexpr std::string_view kChallenge = "www-authenticate:";
    if (line.size() > kChallenge.size() &&
        strncasecmp(line.data(), kChallenge.data(), kChallenge.size()) == 0) {
        const std::string_view value = line.substr(kChallenge.size());
        // Or-ed together, because a server may send one challenge per header line or several in
        // one.
        received->digest = received->digest || HasNoCase(value, "digest");
        received->basic = received->basic || HasNoCase(value, "basic");
    }
    for (auto [name, value] :
         {std::pair{std::string_view("etag:"), &received->reply->etag},
          std::pair{std::string_view("location:"), &received->reply->location}}) {
        if (line.size() <= name.size() || strncasecmp(line.data(), name.data(), name.size()) != 0)
            continue;
        // Takes the value without surrounding blanks and line end: `ETag: "a1"` gives `"a1"`,
        // quotes included, which is the form If-Match needs later. If a header is repeated, the
        // last one stands.
        std::string_view text = line.substr(name.size());
        while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            text.remove_prefix(1);
        while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
            text.remove_suffix(1);
        try {
            value->assign(text);
        } catch (...) {
            return 0;
        }
    }
    return bytes;
}

// Sorts connection trouble, which may pass by itself, from a certificate that was not accepted.
// Everything else is a ServerError, including a transfer that a callback aborted.
Status StatusOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            return Status::Offline;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return Status::Certificate;
        default:
            return Status::ServerError;
    }
}

}  // namespace

// The global set-up has to come before the first handle and is done once for the process. A handle
// that could not be made stays null here, and Perform reports it, so the constructor need not
// throw for it.
Http::Http(Login login) : m_login(std::move(login)) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_curl.reset(curl_easy_init());
}

// Makes at most two attempts: the second runs only while `m_auth` is still Basic, and switches it
// first. `body` is sent again from the same view, so it must stay valid until Send returns.
Reply Http::Send(const char* method, const std::string& url,
                 const std::vector<std::string>& headers, std::string_view body) {
    Reply reply = Perform(method, url, headers, body);
    if (reply.offersDigestOnly && m_auth == CURLAUTH_BASIC) {
        // The server takes Digest alone: ask again with it, and keep it for this session.
        m_auth = CURLAUTH_DIGEST;
        reply = Perform(method, url, headers, body);
    }
    return reply;
}

Reply Http::Perform(const char* method, const std::string& url,
                    const std::vector<std::string>& headers, std::string_view body) {
    Reply reply;
    CURL* curl = m_curl.get();
    if (curl == nullptr) {
        reply.failure = Status::ServerError;
        reply.why = "the HTTP library could not be started";
        return reply;
    }
    // The options of the last request go; the open connection stays for the next one.
    curl_easy_reset(curl);
    HeaderList list;
    // A header name with nothing after the colon removes the header. Without this libcurl may add
    // "Expect: 100-continue" to larger bodies and wait for a server that never confirms.
    bool listed = list.Add("Expect:");
    for (const std::string& header : headers) listed = listed && list.Add(header);
    if (!listed) {
        reply.failure = Status::ServerError;
        reply.why = "out of memory";
        return reply;
    }
    Received received;
    received.reply = &reply;
    std::array<char, CURL_ERROR_SIZE> error{};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Keeps libcurl to the web schemes; it would otherwise also accept others, such as file.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect comes back as a plain 3xx answer with its `location`, so the login is not carried
    // to another address.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Bounds the whole request, body included, not just a pause in it. libcurl reads 0 as no
    // limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, m_login.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_login.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_login.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, m_login.caFile.c_str());
    // A proxy from the environment would carry a login meant for this computer over the network,
    // in the clear when the URL is plain http.
    if (m_login.direct) curl_easy_setopt(curl, CURLOPT_PROXY, "");
    if (!m_login.user.empty()) {
        // Basic authentication at once, without a first round trip to learn the scheme (the
        // caller made sure the connection is encrypted or stays on this machine); Digest for a
        // server that offers nothing else.
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, m_auth);
        curl_easy_setopt(curl, CURLOPT_USERNAME, m_login.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, m_login.password.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Vog CalDAV");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list.list);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error.data());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &received);
    if (std::strcmp(method, "GET") == 0) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (std::strcmp(method, "DELETE") == 0 && body.empty()) {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
    } else {
        // libcurl keeps this pointer without copying, so `body` must outlive the transfer. The
        // size is given apart because a string_view need not end in a null byte. These options
        // alone would make a POST; the custom request below replaces the verb with PROPFIND,
        // REPORT or PUT.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
    }
    const CURLcode code = curl_easy_perform(curl);
    // Nothing of the login stays in the handle between requests.
    curl_easy_setopt(curl, CURLOPT_PASSWORD, "");
    // Looked at before `code`, since the aborted transfer also shows up there, as a write error
    // that would hide the reason.
    if (received.tooLarge) {
        reply.failure = Status::ServerError;
        reply.why = "the server's answer is too large";
        return reply;
    }
    if (code != CURLE_OK) {
        reply.failure = StatusOf(code);
        // The buffer holds the more precise text but may stay empty; libcurl's general text for
        // the code is used then.
        reply.why = error[0] != '\0' ? std::string(error.data()) : curl_easy_strerror(code);
        while (!reply.why.empty() && reply.why.back() == '\n') reply.why.pop_back();
        return reply;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.code);
    // Makes Send try again. A 401 that offers Digest and Basic gives false: Basic was already
    // tried, so the login itself was refused.
    reply.offersDigestOnly =
        reply.code == 401 && !m_login.user.empty() && received.digest && !received.basic;
    return reply;
}

}  // namespace platform::caldav::module
