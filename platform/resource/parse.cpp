// Parse(): the script's statements in order, with the names of each kind kept unique; and
// ParseBlock(): one statement found through the script's index.
#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "platform/resource/blocks.h"
#include "platform/resource/fields.h"

namespace platform::resource {

namespace {

using detail::Line;
using detail::LineReader;
using detail::SyntaxError;

struct Statement {
    std::string_view keyword;
    Kind kind;
};

// ICON and BITMAP are one kind, so they share a set of names and an icon may not be called the
// same as a bitmap. Keywords are matched exactly, in upper case.
constexpr Statement kStatements[] = {
    {"DIALOG", Kind::Dialog}, {"MENU", Kind::Menu},    {"ACCELERATORS", Kind::Accelerators},
    {"ICON", Kind::Image},    {"BITMAP", Kind::Image}, {"COMMANDS", Kind::Commands},
};

// Kind values index an array of this size, so each Kind must stay below the number of alternatives
// in Parsed.
constexpr std::size_t kKinds = std::variant_size_v<detail::Parsed>;

// Names are looked up regardless of case, so two names that differ only in case clash.
class NameSet {
  public:
    void Add(Kind kind, const std::string& name, int line) {
        // insert() reports false in `second` when the upper-case name is already there. Each kind
        // has its own set, so a menu and a dialog may share a name.
        if (!names_[static_cast<std::size_t>(kind)].insert(detail::UpperName(name)).second) {
            throw SyntaxError{line,
                              "duplicate " + std::string(detail::KindName(kind)) + " name " + name};
        }
    }

  private:
    std::array<std::set<std::string>, kKinds> names_;
};

// The vector of a script that holds templates of T's kind.
template <typename T>
auto& Shelf(T& script, const DialogTemplate& /*kind*/) {
    // The unnamed argument only selects the overload. T is a const Script when called from Holds
    // and a plain one from ReadScript, so the same template yields a read-only or a writable
    // vector.
    return script.dialogs;
}
template <typename T>
auto& Shelf(T& script, const MenuTemplate& /*kind*/) {
    return script.menus;
}
template <typename T>
auto& Shelf(T& script, const AccelTableTemplate& /*kind*/) {
    return script.accelerators;
}
template <typename T>
auto& Shelf(T& script, const ImageTemplate& /*kind*/) {
    return script.images;
}
template <typename T>
auto& Shelf(T& script, const CommandTableTemplate& /*kind*/) {
    return script.commands;
}

const std::string& NameOf(const detail::Parsed& parsed) {
    // The explicit return type matters: without it the lambda would return a copy and the
    // reference would dangle. The result points into `parsed` and lives no longer than it.
    return std::visit([](const auto& resource) -> const std::string& { return resource.name; },
                      parsed);
}

// Command names are known before any menu that uses them, wherever their table stands.
void CheckCommandNames(const detail::CommandNames& names, const detail::ScannedScript& scan) {
    // Errors found here carry the line of the script's first statement, of whatever kind, not the
    // line of the clashing command.
    const int line = scan.blocks.empty() ? 1 : scan.blocks.front().line;
    // Compares every pair across all tables, while ReadCommands sees only its own. With OPEN 5 in
    // one table and SAVE 5 in another, the message is "command 5 is named twice, OPEN and SAVE".
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (detail::SameName(names[i].name, names[j].name))
                throw SyntaxError{line, "duplicate command name " + names[i].name};
            if (names[i].command == names[j].command) {
                throw SyntaxError{line, "command " + std::to_string(names[i].command) +
                                            " is named twice, " + names[j].name + " and " +
                                            names[i].name};
            }
        }
    }
}

// Goes over the text twice: the scan and GatherCommands collect the command names first, then the
// main loop reads every statement in order. This is what lets a menu stand above the table that
// names its commands.
Script ReadScript(std::string_view text) {
    Script script;
    NameSet names;
    const detail::ScannedScript scan = detail::ScanScript(text);
    std::vector<Block> views;
    for (const auto& block : scan.blocks)
        views.push_back({block.kind, block.name, block.offset, block.length, block.line});
    const detail::CommandNames commands = detail::GatherCommands(text, views);
    CheckCommandNames(commands, scan);
    LineReader reader(text);
    Line line;
    while (reader.Next(line)) {
        const std::string_view keyword = detail::Keyword(line);
        const auto kind = detail::StatementKind(keyword);
        // Also catches a stray END between statements, since END is not a statement keyword.
        if (!kind) throw SyntaxError{line.number, detail::UnknownStatement(keyword)};
        const Line header = line;
        detail::Parsed parsed = detail::ReadStatement(reader, header, &commands);
        // The name must be recorded before the visit below moves the resource, and its name with
        // it, out of `parsed`. As the body has been read by now, a fault in it is reported ahead
        // of a duplicate name.
        names.Add(*kind, NameOf(parsed), header.number);
        std::visit([&](auto& resource) { Shelf(script, resource).push_back(std::move(resource)); },
                   parsed);
    }
    return script;
}

}  // namespace

namespace detail {

// Searches the vector of the matching kind by equality of the whole resource, not by name alone.
bool Holds(const Script& script, const Parsed& parsed) {
    return std::visit(
        [&](const auto& resource) {
            const auto& shelf = Shelf(script, resource);
            return std::find(shelf.begin(), shelf.end(), resource) != shelf.end();
        },
        parsed);
}

// The empty keyword of a quoted token matches no entry and gives nullopt.
std::optional<Kind> StatementKind(std::string_view keyword) {
    for (const Statement& statement : kStatements) {
        if (keyword == statement.keyword) return statement.kind;
    }
    return std::nullopt;
}

std::string_view KindName(Kind kind) {
    switch (kind) {
        case Kind::Dialog:
            return "dialog";
        case Kind::Menu:
            return "menu";
        case Kind::Accelerators:
            return "accelerator table";
        case Kind::Image:
            return "image";
        case Kind::Commands:
            return "command table";
    }
    return "resource";
}

namespace {

// Changes ASCII letters only, so é and É stay different. UpperName and SameLetters both rely on it
// and so agree on which letters are equal.
char UpperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// Walks the length of `a` alone: `b` must be at least as long, and anything beyond that length in
// `b` is ignored. Callers that want equality must compare the sizes themselves.
bool SameLetters(std::string_view a, std::string_view b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperCase(a[i]) != UpperCase(b[i])) return false;
    }
    return true;
}

std::string UpperName(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = UpperCase(c);
    return out;
}

std::string UnknownStatement(std::string_view keyword) {
    const std::string shown = keyword.empty() ? "a string" : std::string(keyword);
    return "unknown statement " + shown +
           " (expected DIALOG, MENU, ACCELERATORS, ICON, BITMAP or COMMANDS)";
}

// The header must already have passed StatementKind, because the optional is dereferenced
// unchecked; ReadScript and ParseBlock both test it first. Only menus and accelerator tables refer
// to commands, so only they receive `names`.
Parsed ReadStatement(LineReader& reader, const Line& header, const CommandNames* names) {
    switch (*StatementKind(Keyword(header))) {
        case Kind::Dialog:
            return ReadDialog(reader, header);
        case Kind::Menu:
            return ReadMenu(reader, header, names);
        case Kind::Accelerators:
            return ReadAccelerators(reader, header, names);
        case Kind::Image:
            return ReadImage(reader, header);
        case Kind::Commands:
            return ReadCommands(reader, header);
    }
    throw SyntaxError{header.number, UnknownStatement(Keyword(header))};
}

bool NextInBlock(LineReader& reader, const Line& header, Line& line) {
    // "DIALOG DLG_X", for messages only: this runs for every line of a block.
    const auto opened = [&header] {
        std::string text = header.tokens.front().text;
        if (header.tokens.size() > 1) text += " " + header.tokens[1].text;
        return text;
    };
    // Reported at the header's line, which points to the statement left open rather than to the
    // end of the script.
    if (!reader.Next(line)) throw SyntaxError{header.number, opened() + " is not closed with END"};
    const std::string_view keyword = Keyword(line);
    // END closes the block only when alone on its line. "END 5" is handed to the block's reader,
    // and in a COMMANDS table it defines a command named END.
    if (keyword == "END" && line.tokens.size() == 1) return false;
    // Catches a forgotten END at the next statement. It also means that no line of a block can
    // begin with a bare statement keyword, so a command cannot be named ICON in upper case.
    if (StatementKind(keyword)) {
        throw SyntaxError{line.number,
                          std::string(keyword) + " inside " + opened() + " (END missing?)"};
    }
    return true;
}

// Returns the commands of all tables in block order, without looking for clashes between tables. A
// COMMANDS block defines names and uses none, so it can be parsed before any names are known.
CommandNames GatherCommands(std::string_view text, std::span<const Block> blocks) {
    CommandNames names;
    for (const Block& block : blocks) {
        if (block.kind != Kind::Commands) continue;
        const auto parsed = ParseBlock(block, text, nullptr);
        if (!parsed) continue;  // reported when the block itself is read
        for (const CommandTemplate& command : std::get<CommandTableTemplate>(*parsed).commands)
            names.push_back(command);
    }
    return names;
}

// Reads one statement from its slice of the script, checking the index entry against the text
// before and after. Failures come back as nullopt, with details only if `error` is given.
std::optional<Parsed> ParseBlock(const Block& block, std::string_view text, ParseError* error,
                                 const CommandNames* names) {
    try {
        // The offset is tested first so that the subtraction cannot wrap; adding offset and length
        // instead could overflow.
        const bool inside =
            block.offset <= text.size() && block.length <= text.size() - block.offset;
        Line header;
        // A block outside the text is read as empty, which ends in the mismatch error below.
        // Numbering starts at block.line, so errors inside the slice carry line numbers of the
        // whole script.
        LineReader reader(inside ? text.substr(block.offset, block.length) : std::string_view(),
                          block.line);
        // The statement must begin on the slice's first line. An unknown keyword yields nullopt,
        // which also differs from block.kind.
        if (!reader.Next(header) || header.number != block.line ||
            StatementKind(Keyword(header)) != block.kind) {
            throw SyntaxError{block.line, "the script's index does not match its text"};
        }
        Parsed parsed = ReadStatement(reader, header, names);
        if (!SameName(NameOf(parsed), block.name)) {
            throw SyntaxError{block.line, "the script's index does not match its text"};
        }
        return parsed;
    } catch (const SyntaxError& e) {
        if (error) *error = {e.line, e.message};
        return std::nullopt;
    }
}

}  // namespace detail

// The first syntax error ends the parse and no partial script is returned. Other exceptions pass
// through to the caller.
std::optional<Script> Parse(std::string_view text, ParseError* error) {
    try {
        return ReadScript(text);
    } catch (const SyntaxError& e) {
        if (error) *error = {e.line, e.message};
        return std::nullopt;
    }
}

}  // namespace platform::resource
