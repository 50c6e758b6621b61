// Fixed-width text fields of the recurring records: at most width - 1 characters and a zero byte.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace recurring {

template <std::size_t N>
std::string_view FieldText(const std::array<char, N>& field) {
    const auto end = std::find(field.begin(), field.end(), '\0');
    return {field.data(), static_cast<std::size_t>(end - field.begin())};
}

template <std::size_t N>
void SetFieldText(std::array<char, N>& field, std::string_view text) {
    field.fill('\0');
    std::copy_n(text.begin(), std::min(text.size(), N - 1), field.begin());
}

// Reads a stored field up to its first zero byte, never past its width less one.
template <std::size_t N>
void DecodeField(std::span<const std::uint8_t> stored, std::array<char, N>& field) {
    field.fill('\0');
    const auto bytes = stored.first(N);
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    const auto length = std::min<std::size_t>(static_cast<std::size_t>(end - bytes.begin()), N - 1);
    std::memcpy(field.data(), bytes.data(), length);
}

}  // namespace recurring
