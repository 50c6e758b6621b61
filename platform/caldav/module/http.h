// HTTP requests on one connection kept open between them (libcurl's easy interface).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <curl/curl.h>

#include "platform/caldav/caldav.h"

namespace platform::caldav::module {

struct Reply {
    Status failure = Status::Ok;  // Offline, Certificate or ServerError when no answer came
    std::string why;              // what went wrong then
    long code = 0;                // the HTTP status
    std::string body;
    std::string etag;               // the ETag header, when one came
    std::string location;           // the Location header of a redirect
    bool offersDigestOnly = false;  // a 401 whose challenges name Digest and not Basic
};

struct Login {
    std::string user;
    std::string password;
    std::string caFile;
    long timeoutMs = 0;
    bool direct = false;  // never through a proxy (the server is on this computer)
};

class Http {
  public:
    explicit Http(Login login);
    ~Http() = default;
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // `method` on `url` with the headers ("Name: value") and body given.
    Reply Send(const char* method, const std::string& url, const std::vector<std::string>& headers,
               std::string_view body);

  private:
    struct Cleanup {
        void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    };
    Reply Perform(const char* method, const std::string& url,
                  const std::vector<std::string>& headers, std::string_view body);

    Login m_login;
    // Basic until a server asks for Digest alone.
    long m_auth = CURLAUTH_BASIC;
    std::unique_ptr<CURL, Cleanup> m_curl;
};

}  // namespace platform::caldav::module
