// Little-endian integers in stored records, at byte offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace records {

template <typename T>
void PutLE8(std::span<std::uint8_t> out, std::size_t at, T value) {
    out[at] = static_cast<std::uint8_t>(value);
}
// Stores 0x1234 at offset 4 as 34 in byte 4 and 12 in byte 5. Offsets are not checked, so the
// caller must leave room for the full width.
template <typename T>
void PutLE16(std::span<std::uint8_t> out, std::size_t at, T value) {
    const auto v = static_cast<std::uint16_t>(value);
    out[at] = static_cast<std::uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
template <typename T>
void PutLE32(std::span<std::uint8_t> out, std::size_t at, T value) {
    // Going through unsigned keeps the bit pattern of negative values: -2 is stored as FE FF FF
    // FF.
    const auto v = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

template <typename T>
T GetLE8(std::span<const std::uint8_t> in, std::size_t at) {
    return static_cast<T>(in[at]);
}
template <typename T>
T GetLE16(std::span<const std::uint8_t> in, std::size_t at) {
    // The 16-bit step restores the sign for a signed T: FF FF read as int16_t gives -1.
    return static_cast<T>(static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8)));
}
template <typename T>
T GetLE32(std::span<const std::uint8_t> in, std::size_t at) {
    std::uint32_t v = 0;
    // Each byte is widened before the shift, since shifting a promoted int by 24 could reach its
    // sign bit.
    for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[at + i]) << (8 * i);
    return static_cast<T>(v);
}

}  // namespace records
