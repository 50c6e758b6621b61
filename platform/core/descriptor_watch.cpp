/*
 * Keeps a list of descriptors with their handlers and serves them with poll. ServeDescriptors
 * polls a snapshot of the list, then looks each ready descriptor up in the live list before
 * calling its handler, since handlers may change that list. The list and its version number are
 * one function-local state, used without a lock.
 */
#include "platform/core/descriptor_watch.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>

namespace platform::core {
namespace {

struct Watch {
    int fd = -1;
    DescriptorReady ready;
};

struct WatchState {
    std::vector<Watch> watches;
    std::uint64_t version = 0;
};

WatchState& W() {
    static WatchState state;
    return state;
}

}  // namespace

void WatchDescriptor(int fd, DescriptorReady ready) {
    if (fd < 0) return;
    std::vector<Watch>& watches = W().watches;
    const auto it = std::ranges::find(watches, fd, &Watch::fd);
    if (it != watches.end()) {
        // Replacing a handler leaves the set of descriptors as it was, so the version does not
        // move.
        it->ready = std::move(ready);
        return;
    }
    watches.push_back({fd, std::move(ready)});
    ++W().version;
}

void ForgetDescriptor(int fd) {
    if (std::erase_if(W().watches, [fd](const Watch& w) { return w.fd == fd; }) > 0) ++W().version;
}

std::vector<int> WatchedDescriptors() {
    std::vector<int> fds;
    fds.reserve(W().watches.size());
    for (const Watch& w : W().watches) fds.push_back(w.fd);
    return fds;
}

std::uint64_t WatchedDescriptorsVersion() {
    return W().version;
}

// The timeout is turned into a fixed end time, so a wait that a signal interrupts goes on with the
// time left: 100 ms interrupted after 30 polls again for about 70.
bool ServeDescriptors(std::optional<std::int64_t> timeoutMs) {
    const std::vector<int> fds = WatchedDescriptors();
    std::vector<pollfd> polled;
    polled.reserve(fds.size());
    for (const int fd : fds) polled.push_back({fd, POLLIN, 0});
    const auto until =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs.value_or(0));
    int ready = 0;
    // With nothing watched this only waits out the time; a signal does not cut it short.
    do {
        // To poll, -1 means no time limit.
        std::int64_t wait = -1;
        if (timeoutMs) {
            wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                       until - std::chrono::steady_clock::now())
                       .count();
            // A time already past must become 0, as a negative wait would block without limit; the
            // upper bound keeps the cast to int in range.
            wait = std::clamp<std::int64_t>(wait, 0, INT_MAX);
        }
        ready = ::poll(polled.data(), polled.size(), static_cast<int>(wait));
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) return false;
    bool served = false;
    for (const pollfd& p : polled) {
        // Any event counts, not just POLLIN: a hangup or an error also calls the handler.
        if (p.revents == 0) continue;
        if ((p.revents & POLLNVAL) != 0) {
            ForgetDescriptor(p.fd);  // closed under us: nothing more can come from it
            continue;
        }
        // A handler may forget its own descriptor or another: look it up again each time.
        const auto it = std::ranges::find(W().watches, p.fd, &Watch::fd);
        if (it == W().watches.end()) continue;
        // The handler is called through a copy, since it may forget or replace itself in the list
        // while it runs.
        const DescriptorReady handler = it->ready;
        handler();
        served = true;
    }
    return served;
}

void ResetDescriptorWatch() {
    W() = WatchState{};
}

}  // namespace platform::core
