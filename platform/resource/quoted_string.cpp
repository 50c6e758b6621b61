/*
 * Turns a quoted string with backslash escapes into its plain bytes. Unquote copies characters up
 * to the closing quote, asking Escape about each one that follows a backslash. Trouble is returned
 * as a fault instead of thrown, so each caller can word it through QuoteFaultMessage and add its
 * own position.
 */
#include "platform/resource/quoted_string.h"

#include <optional>

namespace platform::resource {

namespace {

std::optional<char> Escape(char c) {
    switch (c) {
        case '"':
            return '"';
        case '\\':
            return '\\';
        case 'r':
            return '\r';
        case 'n':
            return '\n';
        case 't':
            return '\t';
        default:
            return std::nullopt;
    }
}

}  // namespace

Unquoted Unquote(std::string_view line, std::size_t& pos) {
    Unquoted out;
    ++pos;  // the opening quote
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            return out;
        }
        if (c == '\\') {
            // A backslash that ends the line has nothing to escape and counts as unterminated.
            if (pos + 1 >= line.size()) break;
            const auto escaped = Escape(line[pos + 1]);
            if (!escaped) {
                // `pos` stays on the backslash, and `text` keeps what came before it.
                out.fault = QuoteFault::UnknownEscape;
                out.escape = line[pos + 1];
                return out;
            }
            out.text += *escaped;
            // Skipping both characters keeps an escaped quote from closing the string.
            pos += 2;
            continue;
        }
        out.text += c;
        ++pos;
    }
    out.fault = QuoteFault::Unterminated;
    return out;
}

std::string QuoteFaultMessage(const Unquoted& unquoted) {
    switch (unquoted.fault) {
        case QuoteFault::None:
            return "";
        case QuoteFault::UnknownEscape:
            return std::string("unknown escape \\") + unquoted.escape;
        case QuoteFault::Unterminated:
            return "unterminated string";
    }
    return "";
}

}  // namespace platform::resource
