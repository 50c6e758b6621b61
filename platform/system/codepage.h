// Windows-1252 is the program's text encoding; the screen, the keyboard and the transcript use
// UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::codepage {

std::string ToUtf8(std::string_view text1252);
// Characters that Windows-1252 cannot hold make the whole conversion fail.
std::optional<std::string> FromUtf8(std::string_view utf8);
// One code point to its 1252 byte; nullopt when 1252 has no such character.
std::optional<char> FromCodePoint(char32_t codePoint);
char32_t ToCodePoint(unsigned char byte1252);

}  // namespace platform::codepage
