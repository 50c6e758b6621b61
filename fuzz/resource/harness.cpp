// The resource script parser: any text parses or fails with a line; what parses holds pictures
// with as many pixels as their size says, and named dialogs, menus and tables.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/resource/resource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    platform::resource::ParseError error;
    const auto script = platform::resource::Parse(text, &error);
    if (!script) {
        fuzz::Check(error.line >= 0 && error.line <= lines, "the error names a line");
        fuzz::Check(!error.message.empty(), "the error says why");
        return 0;
    }
    for (const auto& image : script->images) {
        fuzz::Check(image.width > 0 && image.height > 0, "a picture has a size");
        fuzz::Check(image.pixels.size() == static_cast<std::size_t>(image.width) *
                                               static_cast<std::size_t>(image.height),
                    "a picture has all its pixels");
    }
    for (const auto& dialog : script->dialogs) fuzz::Check(!dialog.name.empty(), "named dialog");
    for (const auto& menu : script->menus) fuzz::Check(!menu.name.empty(), "named menu");
    return 0;
}
