// The zero-terminated text field of every fixed-size record: at most Width - 1 characters in
// memory, stored as the text and zeros after it, read up to the first zero byte and never past
// the field.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace records {

template <std::size_t Width>
struct FixedText {
    static_assert(Width >= 1);
    static constexpr std::size_t kMaxLength = Width - 1;

    std::array<char, Width> chars{};  // always ends in a zero byte

    std::string_view View() const {
        return {chars.data(), static_cast<std::size_t>(std::find(chars.begin(), chars.end(), '\0') -
                                                       chars.begin())};
    }
    bool Empty() const { return chars[0] == '\0'; }
    // Keeps at most `limit` characters (never more than the field holds); zeros the rest.
    void Set(std::string_view text, std::size_t limit = kMaxLength) {
        chars.fill('\0');
        std::copy_n(text.begin(), std::min({text.size(), limit, kMaxLength}), chars.begin());
    }
    void Clear() { chars.fill('\0'); }

    // The field's stored bytes: the text and zeros after it.
    void Encode(std::span<std::uint8_t> out, std::size_t at) const {
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(at), Width, std::uint8_t{0});
        const std::string_view text = View();
        std::memcpy(out.data() + at, text.data(), text.size());
    }
    // Up to the first zero byte; a field without one keeps the characters it can hold.
    static FixedText Decode(std::span<const std::uint8_t> in, std::size_t at) {
        FixedText field;
        const auto first = in.begin() + static_cast<std::ptrdiff_t>(at);
        const auto end = std::find(first, first + static_cast<std::ptrdiff_t>(Width), 0);
        const auto length =
            std::min<std::size_t>(static_cast<std::size_t>(end - first), kMaxLength);
        std::memcpy(field.chars.data(), in.data() + at, length);
        return field;
    }

    friend bool operator==(const FixedText&, const FixedText&) = default;
};

}  // namespace records
