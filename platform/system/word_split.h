// A command line split into words the way a POSIX shell splits them, with no expansion of any
// kind: the words of a stored command line become a program's arguments without a shell.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::system {

// Blanks (space, tab, newline) end a word. '...' keeps every character as it is; inside "..." a
// backslash keeps a following $ ` " \ as itself and drops a following newline, and keeps itself
// before anything else; outside quotes a backslash keeps the next character (a backslash-newline
// vanishes). Every other character, ; | & $ * ~ ( ) < > included, is an ordinary one. Nothing
// when a quote is left open.
std::optional<std::vector<std::string>> SplitWords(std::string_view text);

}  // namespace platform::system
