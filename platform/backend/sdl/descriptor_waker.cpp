/*
 * A thread sleeps in poll on the watched descriptors and on an eventfd, through which the other
 * methods tell it that the state under the mutex changed. A readable descriptor disarms the watch,
 * sets a flag and calls `wake`; the loop then takes the flag with TakeWoken, serves the
 * descriptors and calls Rearm.
 */
#include "platform/backend/sdl/descriptor_waker.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace platform::sdl {

DescriptorWaker::DescriptorWaker(std::function<void()> wake)
    : m_wake(std::move(wake)), m_control(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

DescriptorWaker::~DescriptorWaker() {
    Stop();
}

// The flag is set before the poke, so the woken thread sees it. A second call finds nothing to
// join.
void DescriptorWaker::Stop() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    Poke();
    if (m_thread.joinable()) m_thread.join();
}

void DescriptorWaker::Watch(std::vector<int> fds) {
    if (!m_control.Valid()) return;
    {
        const std::lock_guard lock(m_mutex);
        m_fds = std::move(fds);
    }
    if (!m_thread.joinable()) {
        m_thread = std::thread([this] { Run(); });
    } else {
        Poke();
    }
}

bool DescriptorWaker::TakeWoken() {
    return m_woken.exchange(false);
}

void DescriptorWaker::Rearm() {
    {
        const std::lock_guard lock(m_mutex);
        m_armed = true;
    }
    Poke();
}

void DescriptorWaker::Poke() {
    if (!m_control.Valid()) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_control.Get(), &one, sizeof(one));
}

void DescriptorWaker::Run() {
    for (;;) {
        // Built anew on each pass, with the eventfd always at index 0.
        std::vector<pollfd> polled{{m_control.Get(), POLLIN, 0}};
        {
            const std::lock_guard lock(m_mutex);
            if (m_stop) return;
            if (m_armed) {
                for (const int fd : m_fds) polled.push_back({fd, POLLIN, 0});
            }
        }
        if (::poll(polled.data(), polled.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return;  // cannot wait: the loop's own wait and the timers still run
        }
        if (polled[0].revents != 0) {
            std::uint64_t count = 0;
            // Reading resets the counter; otherwise poll would return at once on every pass. A
            // descriptor that was readable too is found by the next poll, if still watched.
            [[maybe_unused]] const ssize_t read = ::read(m_control.Get(), &count, sizeof(count));
            continue;
        }
        {
            // Unserved data would make poll return again and again, so the watch is disarmed
            // first. Doing it before the flag is set also keeps a Rearm that follows TakeWoken
            // from being undone.
            const std::lock_guard lock(m_mutex);
            m_armed = false;
        }
        m_woken = true;
        m_wake();
    }
}

}  // namespace platform::sdl
