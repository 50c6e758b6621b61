// Walks the tokens of one statement line, checking each field as it is taken.
// Internal to the script reader; every failure throws SyntaxError with the line's number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/resource/script_index.h"
#include "platform/resource/script_lines.h"

namespace platform::resource::detail {

class Fields {
  public:
    // Starts after the statement's keyword.
    explicit Fields(const Line& line) : line_(line), next_(1) {}
    Fields(const Line& line, std::size_t first) : line_(line), next_(first) {}

    bool AtEnd() const { return next_ >= line_.tokens.size(); }
    int LineNumber() const { return line_.number; }

    // A bare word, such as a flag or a style name.
    std::string Word(std::string_view what);
    // A quoted string, already in Windows-1252.
    std::string Text(std::string_view what);
    // An integer written in decimal (optionally negative) or as 0x hexadecimal, in [min, max].
    std::int64_t Integer(std::string_view what, std::int64_t min, std::int64_t max);
    // A resource name: an identifier, or a number stored as its decimal text.
    std::string Name(std::string_view what);
    // An identifier: letters, digits and _, not starting with a digit.
    std::string Identifier(std::string_view what);
    // A command: a number 0-65535 or a name of `names`.
    unsigned Command(const CommandNames* names);
    // Whether the next token is a bare word (not a string).
    bool NextIsWord() const { return !AtEnd() && !line_.tokens[next_].quoted; }
    // One or more style names or numbers, ORed together, up to the end of the line.
    std::uint32_t Styles();
    // Fails when any token is left over.
    void Finish() const;

    [[noreturn]] void Fail(std::string message) const;

  private:
    const Token& Take(std::string_view what);

    const Line& line_;
    std::size_t next_;
};

// The keyword of a statement line (its first token), or "" when it is a string.
std::string_view Keyword(const Line& line);

// Parses an integer token; false when it is not one or does not fit.
bool ParseInteger(std::string_view text, std::int64_t& value);

}  // namespace platform::resource::detail
