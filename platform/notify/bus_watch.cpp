#include "platform/notify/bus_watch.h"

#include <poll.h>
#include <sys/eventfd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>

namespace platform::notify {
namespace {

// A wake the loop has not answered is given again after this long: a wake lost on the way
// cannot stop the watch, and a connection left unread costs one wake a second at most.
constexpr std::chrono::seconds kWakeAgain{1};

}  // namespace

BusWatch::BusWatch(int busFd, void (*wake)())
    : m_busFd(busFd),
      m_wake(wake),
      m_stop(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
      m_thread([this] { Run(); }) {}

BusWatch::~BusWatch() {
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    m_changed.notify_all();
    const std::uint64_t one = 1;
    if (m_stop.Valid()) [[maybe_unused]]
        const auto written = write(m_stop.Get(), &one, sizeof one);
    m_thread.join();
}

void BusWatch::Serviced() {
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_serviced = true;
    }
    m_changed.notify_all();
}

void BusWatch::Run() {
    if (!m_stop.Valid()) return;
    for (;;) {
        std::array<pollfd, 2> fds{pollfd{m_busFd, POLLIN, 0}, pollfd{m_stop.Get(), POLLIN, 0}};
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents != 0) return;
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            if (m_stopping) return;
            m_serviced = false;
        }
        m_wake();
        // A connection that failed is read once more (the loop then sees it closed) and left.
        if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return;
        std::unique_lock<std::mutex> guard(m_lock);
        m_changed.wait_for(guard, kWakeAgain, [&] { return m_serviced || m_stopping; });
        if (m_stopping) return;
    }
}

}  // namespace platform::notify
