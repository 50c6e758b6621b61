// Code points to Windows-1252 bytes, for the strings of a resource script.
#pragma once

#include <optional>

namespace platform::resource::detail {

// nullopt when Windows-1252 has no such character.
std::optional<char> To1252(char32_t codePoint);

}  // namespace platform::resource::detail
