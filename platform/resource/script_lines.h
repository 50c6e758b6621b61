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
// The same into `tokens` (cleared first), which keeps its room for the next line.
void Tokenize(std::string_view line, int number, std::vector<Token>& tokens);

// The start of a line as a quick scan sees it, without reading its strings.
struct LineStart {
    bool blank = true;      // only spaces or a comment
    std::string_view word;  // the first token when it is a bare word; empty when it is a string
    bool alone = false;     // the line holds no other token
};
LineStart ReadLineStart(std::string_view line);

class LineReader {
  public:
    // A whole script (a leading byte-order mark is skipped).
    explicit LineReader(std::string_view text);
    // A part of a script whose first line is line `firstLine` of the script.
    LineReader(std::string_view part, int firstLine) : text_(part), number_(firstLine - 1) {}
    // The next line holding at least one token; false at the end of the script.
    bool Next(Line& line);

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

}  // namespace platform::resource::detail
