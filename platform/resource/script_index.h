// The index of a resource script: where each statement's block lies in the text, so a lookup
// reads the one block it asks for. vog-rc writes the index of each script it compiles in; a
// script registered at run time without one is indexed by a quick scan at the first lookup.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/resource/resource.h"

namespace platform::resource {

// The kinds of resource, each with its own names; icons and bitmaps are one kind (images).
enum class Kind { Dialog, Menu, Accelerators, Image, Commands };

// One statement of a script: its header line through its END line.
struct Block {
    Kind kind = Kind::Dialog;
    std::string_view name;   // as its template holds it: "1205" for BITMAP 0x4B5
    std::size_t offset = 0;  // of the header line in the script's text
    std::size_t length = 0;  // through the END line
    int line = 0;            // the header line's number in the script
};

// For the sources vog-rc writes: a script checked at build time, with its index. The text and
// the index are the program's static data and are not copied.
void RegisterScript(std::string_view name, std::string_view text, std::span<const Block> index);

namespace detail {

// A block found by ScanScript; its name is owned, since a numeric name is rewritten.
struct ScannedBlock {
    Kind kind = Kind::Dialog;
    std::string name;
    std::size_t offset = 0;
    std::size_t length = 0;
    int line = 0;
};

struct ScannedScript {
    std::vector<ScannedBlock> blocks;  // in the order of the text
    // Faults the scan sees: lines outside any statement, bad or repeated names. A block with
    // such a fault is left out of `blocks`; faults inside a block are found when it is read.
    std::vector<ParseError> errors;
};

// Finds the statements of a script from their first words and END lines, without reading
// their fields. The block of a statement that is not closed runs to the line where the next
// statement starts (inclusive) or to the end of the text, so reading it reports the fault.
ScannedScript ScanScript(std::string_view text);

// A template of any kind; the order of the alternatives is that of Kind.
using Parsed = std::variant<DialogTemplate, MenuTemplate, AccelTableTemplate, ImageTemplate,
                            CommandTableTemplate>;

// The command names a script's menus and accelerator tables may use: those of its COMMANDS.
using CommandNames = std::vector<CommandTemplate>;

// Reads one block of `text`; on failure returns nullopt and fills `error` with the script's
// own line number. Also fails when the block is not the statement the index says.
// A menu or accelerator table resolves command names through `names`.
std::optional<Parsed> ParseBlock(const Block& block, std::string_view text, ParseError* error,
                                 const CommandNames* names = nullptr);

// The command names of a script's COMMANDS blocks, in their order; a block that does not read
// is left out.
CommandNames GatherCommands(std::string_view text, std::span<const Block> blocks);

// Whether a whole parse holds this template: how the index is checked against the script.
bool Holds(const Script& script, const Parsed& parsed);

// The statement kind a keyword opens, if any.
std::optional<Kind> StatementKind(std::string_view keyword);
// "dialog", "menu", "accelerator table", "image" or "command table", for messages.
std::string_view KindName(Kind kind);
// Resource names match regardless of case. Every lookup compares a name with many, most of
// another length, so that test is made inline.
bool SameLetters(std::string_view a, std::string_view b);  // of names the same length
inline bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && SameLetters(a, b);
}

}  // namespace detail
}  // namespace platform::resource
