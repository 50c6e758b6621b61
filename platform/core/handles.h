// Handles are numbers in pointer clothing: tables map them to the objects behind them.
#pragma once

#include <cstdint>

namespace platform::core {

template <typename Handle>
Handle ToHandle(std::uint32_t id) {
    return reinterpret_cast<Handle>(static_cast<std::uintptr_t>(id));
}

template <typename Handle>
std::uint32_t HandleId(Handle handle) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle));
}

}  // namespace platform::core
