// The automation script parser: any text either parses into commands with their line numbers in
// order, or fails naming a line of the text.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/automation/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    platform::automation::ScriptError error;
    const auto commands = platform::automation::ParseScript(text, &error);
    if (!commands) {
        fuzz::Check(error.line >= 1 && error.line <= lines, "the error names a line");
        fuzz::Check(!error.message.empty(), "the error says why");
        return 0;
    }
    int last = 0;
    for (const auto& command : *commands) {
        fuzz::Check(!command.verb.empty(), "every command has a verb");
        fuzz::Check(command.line > last && command.line <= lines, "lines come in order");
        last = command.line;
    }
    return 0;
}
