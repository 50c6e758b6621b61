// The options every desktop program answers before it starts: --help and --version. Any other
// word starting with "--" is refused; every other command line goes on to the start-up as it is.
#pragma once

#include <string>
#include <string_view>

struct CommandLineAnswer {
    enum class Kind { Start, Help, Version, Refused };
    Kind kind = Kind::Start;
    std::string word;  // the refused word
};

// The first word (between blanks) that starts with "--" decides; without one the run starts.
CommandLineAnswer AnswerCommandLine(std::string_view commandLine);

// The usage text, the version line, and the one-line refusal (each ending in a newline).
std::string UsageText();
std::string VersionText();
std::string RefusalText(std::string_view word);

// The exit code of a refused command line (the usage error of command-line programs).
inline constexpr int kUsageExitCode = 2;
