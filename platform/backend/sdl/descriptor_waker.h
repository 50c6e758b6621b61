// The screen's wait (SDL_WaitEventTimeout) cannot watch a descriptor, so a thread of its own
// does: when one of the watched descriptors becomes readable it calls `wake` (which pushes an
// event, waking the wait) and watches no more until the loop has served them and rearms it.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/system/unique_fd.h"

namespace platform::sdl {

class DescriptorWaker {
  public:
    explicit DescriptorWaker(std::function<void()> wake);
    ~DescriptorWaker();
    DescriptorWaker(const DescriptorWaker&) = delete;
    DescriptorWaker& operator=(const DescriptorWaker&) = delete;
    DescriptorWaker(DescriptorWaker&&) = delete;
    DescriptorWaker& operator=(DescriptorWaker&&) = delete;

    // The descriptors to watch from now on (the thread starts with the first).
    void Watch(std::vector<int> fds);
    // True once after the thread found a descriptor readable; it then waits for Rearm.
    bool TakeWoken();
    void Rearm();
    // Ends the thread (the destructor does too); nothing is woken after it.
    void Stop();

  private:
    void Run();
    void Poke();

    std::function<void()> m_wake;
    system::UniqueFd m_control;  // an eventfd: a change of the state below
    std::mutex m_mutex;
    std::vector<int> m_fds;
    bool m_armed = true;
    bool m_stop = false;
    std::atomic<bool> m_woken = false;
    std::thread m_thread;
};

}  // namespace platform::sdl
