// A CalDAV collection in memory behind the Session interface, for the sync engine's tests and
// benchmark: ETags that change with every write, sync tokens, conditional requests refused with
// 412, and switches for a server without the sync-collection report, one that gives no ETag after
// a PUT, and one that stops answering after a number of requests.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/caldav/caldav.h"

namespace caldav_test {

struct Member {
    std::string etag, body;
};

class FakeServer {
  public:
    explicit FakeServer(std::string path = "/cal/") : collection(std::move(path)) {}

    // A session on this server (several may share it: two machines).
    std::unique_ptr<platform::caldav::Session> Connect();

    // What another client does, directly on the collection.
    void Store(const std::string& name, const std::string& body);  // name: "x.ics"
    void Drop(const std::string& name);

    const std::map<std::string, Member>& Members() const { return members; }

    // Kept in `file` after every change and read back before every request, so that a process
    // forked to be killed mid-sync leaves the server as its requests made it.
    void PersistIn(std::string file);
    void Reload();
    const std::string& Path() const { return collection; }

    bool offersSyncCollection = true;
    bool sendsEtag = true;
    bool escapesAt = false;     // names members with "@" written "%40", as some servers do
    std::string refusesPutsOf;  // a text in the body of PUTs answered with HTTP 500
    int answersLeft = -1;       // requests answered before it goes offline; -1: every one
    int requests = 0;

  private:
    friend class FakeSession;
    std::string Write(const std::string& href, const std::string& body);
    void Log(const std::string& href) {
        changes.push_back(href);
        Persist();
    }
    void Persist() const;

    std::string collection;
    std::map<std::string, Member> members;  // by href
    std::vector<std::string> changes;       // hrefs in the order they changed
    int serial = 0;
    std::string persistFile;
};

// A calendar holding one event on `date` ("20270315"), as another program writes it.
std::string EventText(const std::string& uid, const std::string& summary, const std::string& date,
                      const std::string& rule = {});

}  // namespace caldav_test
