#include "tests/caldav_sync/fake_server.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace caldav_test {

using platform::caldav::Collection;
using platform::caldav::Outcome;
using platform::caldav::Resource;
using platform::caldav::Status;

namespace {

constexpr char kTokenPrefix[] = "http://fake/sync/";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), to), at += to.size();
    return text;
}

}  // namespace

class FakeSession : public platform::caldav::Session {
  public:
    explicit FakeSession(FakeServer& s) : server(s) {}

    Outcome Check(Collection& out) override {
        if (!Answer()) return Offline();
        out.href = server.collection;
        out.holdsEvents = true;
        out.offersSyncCollection = server.offersSyncCollection;
        out.syncToken = Token();
        return {};
    }

    Outcome Changes(const std::string& token, std::vector<Resource>& changed,
                    std::string& newToken) override {
        if (!Answer()) return Offline();
        if (!server.offersSyncCollection) return {Status::Unsupported, 403, "no sync-collection"};
        std::size_t from = 0;
        if (!token.empty()) {
            const std::string prefix = kTokenPrefix;
            if (!token.starts_with(prefix)) return {Status::TokenInvalid, 403, "invalid token"};
            from = std::stoul(token.substr(prefix.size()));
            if (from > server.changes.size()) return {Status::TokenInvalid, 403, "invalid token"};
        }
        std::set<std::string> seen;
        for (std::size_t i = from; i < server.changes.size(); ++i) {
            const std::string& href = server.changes[i];
            if (!seen.insert(href).second) continue;
            const auto at = server.members.find(href);
            if (at == server.members.end()) {
                if (!token.empty()) changed.push_back({Out(href), {}, {}, true});
            } else {
                changed.push_back({Out(href), at->second.etag, {}, false});
            }
        }
        newToken = Token();
        return {};
    }

    Outcome List(std::vector<Resource>& members) override {
        if (!Answer()) return Offline();
        for (const auto& [href, m] : server.members)
            members.push_back({Out(href), m.etag, {}, false});
        return {};
    }

    Outcome Fetch(const std::vector<std::string>& hrefs, std::vector<Resource>& out) override {
        if (!Answer()) return Offline();
        for (const std::string& asked : hrefs) {
            const std::string href = In(asked);
            const auto at = server.members.find(href);
            if (at == server.members.end()) {
                out.push_back({Out(href), {}, {}, true});
            } else {
                out.push_back({Out(href), at->second.etag, at->second.body, false});
            }
        }
        return {};
    }

    Outcome Put(const std::string& asked, const std::string& body, const std::string& ifMatch,
                std::string& newEtag) override {
        if (!Answer()) return Offline();
        const std::string href = In(asked);
        if (!server.refusesPutsOf.empty() && body.find(server.refusesPutsOf) != std::string::npos)
            return {Status::ServerError, 500, "internal server error"};
        const auto at = server.members.find(href);
        if (ifMatch.empty() ? at != server.members.end()
                            : at == server.members.end() || at->second.etag != ifMatch)
            return {Status::PreconditionFailed, 412, "precondition failed"};
        const std::string etag = server.Write(href, body);
        newEtag = server.sendsEtag ? etag : std::string();
        return {};
    }

    Outcome Remove(const std::string& asked, const std::string& ifMatch) override {
        if (!Answer()) return Offline();
        const std::string href = In(asked);
        const auto at = server.members.find(href);
        if (at == server.members.end()) return {Status::NotFound, 404, "not found"};
        if (!ifMatch.empty() && at->second.etag != ifMatch)
            return {Status::PreconditionFailed, 412, "precondition failed"};
        server.members.erase(at);
        server.Log(href);
        return {};
    }

  private:
    std::string Out(const std::string& href) const {
        return server.escapesAt ? Replaced(href, "@", "%40") : href;
    }
    static std::string In(const std::string& href) { return Replaced(href, "%40", "@"); }
    bool Answer() {
        server.Reload();
        ++server.requests;
        if (server.answersLeft == 0) return false;
        if (server.answersLeft > 0) --server.answersLeft;
        return true;
    }
    static Outcome Offline() { return {Status::Offline, 0, "connection refused"}; }
    std::string Token() const { return kTokenPrefix + std::to_string(server.changes.size()); }

    FakeServer& server;
};

std::unique_ptr<platform::caldav::Session> FakeServer::Connect() {
    return std::make_unique<FakeSession>(*this);
}

std::string FakeServer::Write(const std::string& href, const std::string& body) {
    Reload();
    std::string etag = "\"e" + std::to_string(++serial) + "\"";
    members[href] = Member{etag, body};
    Log(href);
    return etag;
}

// One value a line, its length first: bodies hold line ends.
void FakeServer::Persist() const {
    if (persistFile.empty()) return;
    std::ofstream out(persistFile + ".new", std::ios::binary | std::ios::trunc);
    const auto put = [&](const std::string& v) { out << v.size() << '\n' << v << '\n'; };
    put(std::to_string(serial));
    put(std::to_string(members.size()));
    for (const auto& [href, m] : members) {
        put(href);
        put(m.etag);
        put(m.body);
    }
    put(std::to_string(changes.size()));
    for (const std::string& c : changes) put(c);
    out.close();
    std::rename((persistFile + ".new").c_str(), persistFile.c_str());
}

void FakeServer::PersistIn(std::string file) {
    persistFile = std::move(file);
    Persist();
}

void FakeServer::Reload() {
    if (persistFile.empty()) return;
    std::ifstream in(persistFile, std::ios::binary);
    const auto get = [&] {
        std::size_t size = 0;
        in >> size;
        in.get();
        std::string v(size, '\0');
        in.read(v.data(), static_cast<std::streamsize>(size));
        in.get();
        return v;
    };
    serial = std::stoi(get());
    members.clear();
    for (std::size_t n = std::stoul(get()); n > 0; --n) {
        std::string href = get();
        std::string etag = get();
        members[href] = Member{std::move(etag), get()};
    }
    changes.clear();
    for (std::size_t n = std::stoul(get()); n > 0; --n) changes.push_back(get());
}

void FakeServer::Store(const std::string& name, const std::string& body) {
    Write(collection + name, body);
}

void FakeServer::Drop(const std::string& name) {
    Reload();
    if (members.erase(collection + name) > 0) Log(collection + name);
}

std::string EventText(const std::string& uid, const std::string& summary, const std::string& date,
                      const std::string& rule) {
    std::string text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Other//EN\r\nBEGIN:VEVENT\r\nUID:" +
        uid + "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:" + date +
        "\r\nSUMMARY:" + summary + "\r\n";
    if (!rule.empty()) text += "RRULE:" + rule + "\r\n";
    return text + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

}  // namespace caldav_test
