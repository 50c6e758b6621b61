// The requests of one session on a calendar collection.
#pragma once

#include <string>
#include <vector>

#include "platform/caldav/caldav.h"
#include "platform/caldav/module/http.h"
#include "platform/caldav/module/url.h"

namespace platform::caldav::module {

class DavSession {
  public:
    explicit DavSession(const Account& account);

    Outcome Check(Collection& out);
    Outcome Changes(const std::string& token, std::vector<Resource>& changed,
                    std::string& newToken);
    Outcome List(std::vector<Resource>& members);
    Outcome Fetch(const std::vector<std::string>& hrefs, std::vector<Resource>& members);
    Outcome Put(const std::string& href, const std::string& body, const std::string& ifMatch,
                std::string& newEtag);
    Outcome Remove(const std::string& href, const std::string& ifMatch);

  private:
    // Why no request may go out (a bad URL, a password for plain http), or Ok.
    Outcome Ready() const;
    Reply Send(const char* method, const std::string& path, const std::vector<std::string>& headers,
               std::string_view body);
    // The outcome of an answer that is not the one hoped for (no answer, 401, 404, 412, ...).
    Outcome Failed(const Reply& reply, const std::string& what) const;
    // The outcome of a multistatus answer to a PUT or DELETE of the member at `path`.
    Outcome MemberAnswer(const Reply& reply, const std::string& path) const;
    // A member's path as the caller gave it, or nothing when it lies on another server.
    bool PathOf(const std::string& href, std::string& path, Outcome& outcome) const;
    // The multiget, or GET member by member when the server has no such report.
    Outcome FetchEach(const std::vector<std::string>& paths, std::vector<Resource>& members);

    Account m_account;
    std::optional<CollectionUrl> m_url;
    std::string m_urlProblem;
    Http m_http;
};

}  // namespace platform::caldav::module
