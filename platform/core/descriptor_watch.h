// Descriptors the message loop's wait watches beside the backend's input (a listening socket, a
// bus connection): when one becomes readable, its handler runs on the loop's thread at once, from
// the wait of GetMessage or the poll of PeekMessage, not at the next timer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform::core {

using DescriptorReady = std::function<void()>;

// Watches `fd` for reading (a second call for the same descriptor replaces its handler). The
// handler must take what made the descriptor readable, or forget it, or it is called again.
void WatchDescriptor(int fd, DescriptorReady ready);
void ForgetDescriptor(int fd);

// The descriptors watched now, and a number that changes whenever that set changes (a backend
// that waits on them from a thread of its own learns of a change by it).
std::vector<int> WatchedDescriptors();
std::uint64_t WatchedDescriptorsVersion();

// Runs the handler of each watched descriptor that is readable, waiting for one up to
// `timeoutMs` (0: only those readable now; none: as long as it takes); with nothing watched it
// only waits. True when a handler ran; false when the time ran out.
bool ServeDescriptors(std::optional<std::int64_t> timeoutMs);

void ResetDescriptorWatch();

}  // namespace platform::core
