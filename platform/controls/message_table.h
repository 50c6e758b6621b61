// A control procedure's messages: one small handler for each, found in a table by the message.
#pragma once

#include <array>
#include <cstddef>

#include "platform/win.h"

namespace platform::controls {

template <typename State>
struct MessageHandler {
    UINT message;
    LRESULT (*handle)(HWND hwnd, State& state, WPARAM wParam, LPARAM lParam);
};

// The handler of `message` in `table`, or null when the procedure leaves it to DefWindowProc.
template <typename State, std::size_t N>
constexpr const MessageHandler<State>* HandlerFor(const std::array<MessageHandler<State>, N>& table,
                                                  UINT message) {
    for (const MessageHandler<State>& entry : table) {
        if (entry.message == message) return &entry;
    }
    return nullptr;
}

}  // namespace platform::controls
