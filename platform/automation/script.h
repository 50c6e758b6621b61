// The automation script: one command a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::automation {

struct Command {
    int line = 0;
    std::string verb;                // press, click, type, select, menu, command, hover, key, wait,
                                     // expect, show, screenshot, notify-action
    std::vector<std::string> words;  // the bare words after the verb
    std::optional<std::string> text;  // the quoted string, UTF-8 as written
};

struct ScriptError {
    int line = 0;
    std::string message;
};

std::optional<std::vector<Command>> ParseScript(std::string_view text, ScriptError* error);

}  // namespace platform::automation
