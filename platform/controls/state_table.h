// Per-window state of one control class, owned here and dropped when the window goes.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/win.h"

namespace platform::controls {

template <typename State>
class StateTable {
  public:
    // A fresh state, replacing whatever an earlier window of this handle left.
    State& Create(HWND hwnd) {
        auto& slot = m_states[hwnd];
        slot = std::make_unique<State>();
        return *slot;
    }
    State* Find(HWND hwnd) {
        auto it = m_states.find(hwnd);
        return it == m_states.end() ? nullptr : it->second.get();
    }
    // The state of a window that missed WM_CREATE (made before the class was ours) is made now.
    State& Get(HWND hwnd) {
        if (State* s = Find(hwnd)) return *s;
        return Create(hwnd);
    }
    void Erase(HWND hwnd) { m_states.erase(hwnd); }
    void Clear() { m_states.clear(); }

  private:
    std::unordered_map<HWND, std::unique_ptr<State>> m_states;
};

}  // namespace platform::controls
