// The keywords the program opens its help file at. Each subsystem lists its own in a table
// (`kHelpKeywords` in `<folder>/<folder>_help.h`) and makes them through `KeywordOf<table>`, so
// the compiler refuses a keyword that is not in the table; the build checks that the help file
// has a topic for every keyword of every table (shell/help_keyword_tables.h joins them).
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

// Never defined: a keyword outside its table makes the compiler call it, which it cannot do in a
// constant expression, so the build stops there with this name in its message.
void KeywordIsNotInTheHelpKeywordTable();

template <const auto& Table>
class KeywordOf;

// A keyword the program opens help at, made only from a KeywordOf (and so only from a keyword
// of a subsystem's table, at compile time).
class HelpKeyword {
  public:
    // Read as a string's c_str() is.
    constexpr const char* c_str() const { return text; }  // NOLINT(readability-identifier-naming)

  private:
    template <const auto& Table>
    friend class KeywordOf;
    constexpr explicit HelpKeyword(const char* keyword) : text(keyword) {}

    const char* text;
};

// A keyword of `Table`, a std::array of std::string_view; made only at compile time.
template <const auto& Table>
class KeywordOf {
  public:
    // Implicit, so that a dialog writes `constexpr Keyword kHelp = "Add Event";`.
    consteval KeywordOf(const char* keyword)  // NOLINT(google-explicit-constructor)
        : text(keyword) {
        if (std::ranges::find(Table, std::string_view(keyword)) == Table.end())
            KeywordIsNotInTheHelpKeywordTable();
    }
    // Implicit: OpenHelp and the standard buttons take any subsystem's keyword.
    constexpr operator HelpKeyword() const {  // NOLINT(google-explicit-constructor)
        return HelpKeyword(text);
    }
    constexpr const char* c_str() const { return text; }  // NOLINT(readability-identifier-naming)

  private:
    const char* text;
};
