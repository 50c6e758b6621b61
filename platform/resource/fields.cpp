// Field-by-field checks of a statement line.
#include "platform/resource/fields.h"

#include <algorithm>
#include <charconv>

#include "platform/resource/names.h"

namespace platform::resource::detail {

namespace {

// Only ASCII letters count, whatever the locale, so a Windows-1252 letter such as é makes the word
// no identifier. An empty text is refused first, because front() needs a character.
bool IsIdentifier(std::string_view text) {
    if (text.empty()) return false;
    const auto letter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    if (!letter(text.front())) return false;
    return std::all_of(text.begin(), text.end(),
                       [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

constexpr std::int64_t kMaxResourceNumber = 0xFFFF;

}  // namespace

// The sign is taken off before the 0x prefix, so "-0x10" reads as -16. The digits are parsed as
// unsigned, which makes from_chars refuse a second sign. On failure `value` is left as it was.
bool ParseInteger(std::string_view text, std::int64_t& value) {
    bool negative = false;
    if (text.starts_with('-')) {
        negative = true;
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return false;
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // from_chars stops at the first character that is no digit of the base; without the test of
    // `end`, "12ab" would pass as 12.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    // 2^32 itself is let through. The limit keeps the negation within int64, and callers apply
    // their own narrower range.
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 32;
    if (magnitude > kLimit) return false;
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

// A quoted first token gives an empty keyword, so a string "END" or "MENU" is never mistaken for a
// statement word. The line must have a token, and the view lasts only as long as that token's
// text.
std::string_view Keyword(const Line& line) {
    const Token& first = line.tokens.front();
    return first.quoted ? std::string_view() : std::string_view(first.text);
}

const Token& Fields::Take(std::string_view what) {
    if (AtEnd()) Fail("missing " + std::string(what));
    return line_.tokens[next_++];
}

std::string Fields::Word(std::string_view what) {
    const Token& token = Take(what);
    if (token.quoted) Fail("expected " + std::string(what) + ", found a string");
    return token.text;
}

std::string Fields::Text(std::string_view what) {
    const Token& token = Take(what);
    if (!token.quoted) {
        Fail("expected " + std::string(what) + " as a quoted string, found " + token.text);
    }
    return token.text;
}

// Both bounds are inclusive. The message repeats the number as the script wrote it, hexadecimal
// included.
std::int64_t Fields::Integer(std::string_view what, std::int64_t min, std::int64_t max) {
    const std::string text = Word(what);
    std::int64_t value = 0;
    if (!ParseInteger(text, value))
        Fail("expected a number for " + std::string(what) + ", found " + text);
    if (value < min || value > max) {
        Fail(std::string(what) + " " + text + " is out of range [" + std::to_string(min) + ", " +
             std::to_string(max) + "]");
    }
    return value;
}

// Numbers are normalised to decimal text, so 0x10 and 16 both become "16" and count as the same
// name.
std::string Fields::Name(std::string_view what) {
    std::string text = Word(what);
    if (IsIdentifier(text)) return text;
    std::int64_t value = 0;
    if (!ParseInteger(text, value)) {
        Fail(std::string(what) + " " + text + " is neither an identifier nor a number");
    }
    if (value < 1 || value > kMaxResourceNumber) {
        Fail(std::string(what) + " " + text + " is out of range [1, 65535]");
    }
    return std::to_string(value);
}

std::string Fields::Identifier(std::string_view what) {
    std::string text = Word(what);
    if (!IsIdentifier(text)) Fail(std::string(what) + " " + text + " is not an identifier");
    return text;
}

// An identifier is only ever looked up, so with null `names` it fails and just plain numbers are
// accepted.
unsigned Fields::Command(const CommandNames* names) {
    constexpr std::int64_t kMaxCommand = 0xFFFF;
    const std::string text = Word("command number");
    if (IsIdentifier(text)) {
        if (names) {
            for (const CommandTemplate& named : *names) {
                if (SameName(named.name, text)) return named.command;
            }
        }
        Fail("unknown command " + text + " (not in a COMMANDS table of this script)");
    }
    std::int64_t value = 0;
    if (!ParseInteger(text, value)) Fail("expected a number for command number, found " + text);
    if (value < 0 || value > kMaxCommand) {
        Fail("command number " + text + " is out of range [0, 65535]");
    }
    return static_cast<unsigned>(value);
}

// Returns 0 when nothing is left on the line. Names and numbers may be mixed: 0x40 followed by
// 0x80 gives 0xC0.
std::uint32_t Fields::Styles() {
    std::uint32_t style = 0;
    while (!AtEnd()) {
        const std::string text = Word("a style");
        if (const auto named = StyleByName(text)) {
            style |= *named;
            continue;
        }
        std::int64_t value = 0;
        if (!ParseInteger(text, value)) Fail("unknown style " + text);
        // ParseInteger accepts 4294967296, which the cast below would turn into 0.
        if (value < 0 || value > 0xFFFFFFFF) Fail("style " + text + " is out of range");
        style |= static_cast<std::uint32_t>(value);
    }
    return style;
}

// Call it after the last field; otherwise surplus tokens go unnoticed.
void Fields::Finish() const {
    if (AtEnd()) return;
    const Token& extra = line_.tokens[next_];
    Fail("unexpected " + (extra.quoted ? std::string("string") : extra.text) +
         " at the end of the line");
}

// The throw ends the whole statement; Parse and ParseBlock turn it into a ParseError.
void Fields::Fail(std::string message) const {
    throw SyntaxError{line_.number, std::move(message)};
}

}  // namespace platform::resource::detail
