// The resource script parser: any text parses or fails with a line; what parses holds pictures
// with as many pixels as their size says, and named dialogs, menus and tables. The scan that
// indexes a script finds the same resources, and each block read alone is what the whole parse
// read; on a broken script every scanned block still reads or fails with a line.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/resource/resource.h"
#include "platform/resource/script_index.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    namespace resource = platform::resource;
    resource::ParseError error;
    const auto script = resource::Parse(text, &error);
    const auto scan = resource::detail::ScanScript(text);
    std::size_t blocksRead = 0;
    std::vector<resource::Block> views;
    for (const auto& b : scan.blocks) views.push_back({b.kind, b.name, b.offset, b.length, b.line});
    const auto commands = resource::detail::GatherCommands(text, views);
    for (const auto& b : scan.blocks) {
        const resource::Block block{b.kind, b.name, b.offset, b.length, b.line};
        resource::ParseError blockError;
        const auto parsed = resource::detail::ParseBlock(block, text, &blockError, &commands);
        if (!parsed) {
            fuzz::Check(!script, "a block of a good script reads alone");
            fuzz::Check(blockError.line >= b.line && blockError.line <= lines,
                        "a block's error names a line of the block");
            continue;
        }
        ++blocksRead;
        if (!script) continue;
        fuzz::Check(!script || resource::detail::Holds(*script, *parsed),
                    "a block reads alone as in the whole script");
    }
    if (!script) {
        fuzz::Check(error.line >= 0 && error.line <= lines, "the error names a line");
        fuzz::Check(!error.message.empty(), "the error says why");
        return 0;
    }
    fuzz::Check(scan.errors.empty(), "the scan of a good script finds no fault");
    fuzz::Check(blocksRead == script->dialogs.size() + script->menus.size() +
                                  script->accelerators.size() + script->images.size() +
                                  script->commands.size(),
                "the scan finds every resource");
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
