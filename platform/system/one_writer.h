// One writer per data directory: an advisory lock on a file in it, held for a whole run, and a
// local socket beside it on which a later start asks the running program to come to the front.
#pragma once

#include <string>

#include "platform/system/unique_fd.h"

namespace platform::system {

// An exclusive flock on `path` (made 0600 when missing, never through a link), released when the
// object goes or the process ends, however it ends. The descriptor is close-on-exec, so a program
// started from ours never keeps the lock after we end.
class DirectoryLock {
  public:
    enum class Result { Taken, HeldElsewhere, Failed };
    DirectoryLock() = default;
    // Tries once, without waiting; `result` says how it went (errno is set on Failed).
    static DirectoryLock Take(const std::string& path, Result& result);
    bool Held() const { return m_fd.Valid(); }
    // Puts `holder` (who holds the lock: a short name) in the lock file, in place of what was
    // there. The file is written in place, not replaced: the lock belongs to its inode.
    bool Name(const std::string& holder);
    // What the holder of the lock on `path` put in it; empty when nothing (or nothing that can be
    // read) is there.
    static std::string HolderOf(const std::string& path);

  private:
    UniqueFd m_fd;
};

// A listening Unix stream socket at `path`, made by the lock holder (an old socket file there, left
// by a run that was killed, is replaced; anything else at the path is left alone and the listen
// fails). Only connections from our own user are heard. The socket file is removed when the
// object goes.
class RequestSocket {
  public:
    RequestSocket() = default;
    RequestSocket(RequestSocket&& other) noexcept = default;
    RequestSocket& operator=(RequestSocket&& other) noexcept;
    RequestSocket(const RequestSocket&) = delete;
    RequestSocket& operator=(const RequestSocket&) = delete;
    ~RequestSocket();

    static RequestSocket Listen(const std::string& path);
    bool Listening() const { return m_fd.Valid(); }
    // The listening descriptor (-1 when not listening), for a wait to watch.
    int Descriptor() const { return m_fd.Get(); }
    // Takes every connection waiting now, without blocking; true when one of them said `word`.
    bool TakeRequest(const std::string& word);

  private:
    void Remove();

    UniqueFd m_fd;
    std::string m_path;
};

// Connects to the socket at `path` and sends `word`; false when nobody listens there.
bool SendRequest(const std::string& path, const std::string& word);

// The descriptor of the data directory's raise socket while it listens, else -1.
int RaiseSocketDescriptor();

}  // namespace platform::system
