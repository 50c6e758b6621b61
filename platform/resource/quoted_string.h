// The one reader of a double-quoted string with backslash escapes, shared by the resource script
// and the automation script: \" \\ \r \n \t, and a string ends on its own line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::resource {

enum class QuoteFault { None, UnknownEscape, Unterminated };

struct Unquoted {
    std::string text;  // the bytes as written, escapes replaced
    QuoteFault fault = QuoteFault::None;
    char escape = 0;  // the character after the backslash of an unknown escape
};

// Reads the string whose opening quote is at line[pos]; leaves `pos` after the closing quote.
Unquoted Unquote(std::string_view line, std::size_t& pos);

// "unknown escape \q" or "unterminated string"; empty when there is no fault.
std::string QuoteFaultMessage(const Unquoted& unquoted);

}  // namespace platform::resource
