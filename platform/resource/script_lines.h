// Reading a resource script line by line: comments and blank lines skipped, each statement line
// split into bare words and quoted strings. Internal to the script reader.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::resource::detail {

// Thrown inside the reader and turned into a ParseError at its boundary.
struct SyntaxError {
    int line = 0;
    std::string message;
};

struct Token {
    bool quoted = false;  // a "string" (its text already unescaped and in Windows-1252)
    std::string text;
};

struct Line {
    int number = 0;  // 1-based line number in the script
    std::vector<Token> tokens;
};

// Splits one line into tokens; a '#' outside a string starts a comment.
std::vector<Token> Tokenize(std::string_view line, int number);

class LineReader {
  public:
    explicit LineReader(std::string_view text);
    // The next line holding at least one token; false at the end of the script.
    bool Next(Line& line);
    // The number of the last line looked at (the last line of the script at its end).
    int LastLineNumber() const { return number_; }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

}  // namespace platform::resource::detail
