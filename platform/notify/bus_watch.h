// A thread that watches the notification bus's connection while the loop's thread sleeps. The
// connection itself is used on the loop's thread only: when it has something to read, the
// watch calls `wake` and waits until the loop has read it (Serviced), so that it never spins.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/system/unique_fd.h"

namespace platform::notify {

class BusWatch {
  public:
    BusWatch(int busFd, void (*wake)());
    ~BusWatch();
    BusWatch(const BusWatch&) = delete;
    BusWatch& operator=(const BusWatch&) = delete;
    BusWatch(BusWatch&&) = delete;
    BusWatch& operator=(BusWatch&&) = delete;

    // The loop has read what arrived: the watch looks at the connection again.
    void Serviced();

  private:
    void Run();

    int m_busFd;
    void (*m_wake)();
    system::UniqueFd m_stop;  // an eventfd: written to end the watch
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_serviced = true;
    bool m_stopping = false;
    std::thread m_thread;  // last: starts once the rest is set
};

}  // namespace platform::notify
