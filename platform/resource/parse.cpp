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

// Reads a whole script, or a single block of it located by an index. Both ways take a header line,
// find its kind from the keyword and hand it to ReadStatement, which picks the reader for that
// kind; that reader pulls body lines through NextInBlock until END. All of them advance the same
// LineReader, so each statement must consume its own END before the next header is read. Failures
// travel as SyntaxError, which the two entry points turn into an empty result and an optional
// ParseError.
struct Statement {
    std::string_view keyword;
    Kind kind;
};

// ICON and BITMAP share one kind, so they also share one set of names: an icon and a bitmap in the
// same script cannot both be called LOGO.
constexpr Statement kStatements[] = {
    {"DIALOG", Kind::Dialog}, {"MENU", Kind::Menu},    {"ACCELERATORS", Kind::Accelerators},
    {"ICON", Kind::Image},    {"BITMAP", Kind::Image},
};

// Sizes the array that NameSet indexes by Kind, so each Kind's numeric value must stay below the
// number of alternatives in Parsed.
constexpr std::size_t kKinds = std::variant_size_v<detail::Parsed>;

// Names are looked up regardless of case, so two names that differ only in case clash.
class NameSet {
  public:
    void Add(Kind kind, const std::string& name, int line) {
        // The insertion is also the test: second is false when the upper-case name was already in
        // the set for this kind.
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
    // The second parameter only selects the overload. T may be a const Script, as in Holds, and
    // the returned reference is then const as well.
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

const std::string& NameOf(const detail::Parsed& parsed) {
    // The explicit reference return type matters: without it the lambda would return a copy and
    // NameOf would refer to a destroyed string. The result lives only as long as the parsed
    // resource.
    return std::visit([](const auto& resource) -> const std::string& { return resource.name; },
                      parsed);
}

Script ReadScript(std::string_view text) {
    Script script;
    NameSet names;
    LineReader reader(text);
    Line line;
    while (reader.Next(line)) {
        const std::string_view keyword = detail::Keyword(line);
        const auto kind = detail::StatementKind(keyword);
        // Must come before ReadStatement, which dereferences the kind unchecked. A stray END
        // between blocks also stops here, as it is not in kStatements.
        if (!kind) throw SyntaxError{line.number, detail::UnknownStatement(keyword)};
        const Line header = line;
        detail::Parsed parsed = detail::ReadStatement(reader, header);
        // The name has to be recorded before the next step moves the resource, name included, into
        // the script.
        names.Add(*kind, NameOf(parsed), header.number);
        std::visit([&](auto& resource) { Shelf(script, resource).push_back(std::move(resource)); },
                   parsed);
    }
    return script;
}

}  // namespace

namespace detail {

bool Holds(const Script& script, const Parsed& parsed) {
    return std::visit(
        [&](const auto& resource) {
            const auto& shelf = Shelf(script, resource);
            // Compares whole templates with ==, so a resource of the same name but different
            // content does not count as held.
            return std::find(shelf.begin(), shelf.end(), resource) != shelf.end();
        },
        parsed);
}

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
    }
    // Reached only by a value outside the enumerators handled above.
    return "resource";
}

namespace {

char UpperCase(char c) {
    // Changes only a to z, whatever the locale; other bytes, accented letters among them, stay as
    // they are.
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

// Folds case with the same UpperCase as UpperName, so it agrees with the duplicate check in
// NameSet, but builds no strings.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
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
    return "unknown statement " + shown + " (expected DIALOG, MENU, ACCELERATORS, ICON or BITMAP)";
}

Parsed ReadStatement(LineReader& reader, const Line& header) {
    // The header's keyword must be a known statement, since an empty optional may not be
    // dereferenced; ReadScript and ParseBlock check it first.
    switch (*StatementKind(Keyword(header))) {
        case Kind::Dialog:
            return ReadDialog(reader, header);
        case Kind::Menu:
            return ReadMenu(reader, header);
        case Kind::Accelerators:
            return ReadAccelerators(reader, header);
        case Kind::Image:
            return ReadImage(reader, header);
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
    // The text ended inside the block, so the error points at the header that opened it.
    if (!reader.Next(line)) throw SyntaxError{header.number, opened() + " is not closed with END"};
    const std::string_view keyword = Keyword(line);
    // Only END alone closes a block. END with more tokens is returned as an ordinary line, for the
    // block's reader to judge.
    if (keyword == "END" && line.tokens.size() == 1) return false;
    // Catches a forgotten END at the next statement, before that statement is taken for part of
    // this block.
    if (StatementKind(keyword)) {
        throw SyntaxError{line.number,
                          std::string(keyword) + " inside " + opened() + " (END missing?)"};
    }
    return true;
}

std::optional<Parsed> ParseBlock(const Block& block, std::string_view text, ParseError* error) {
    try {
        // Testing the offset first keeps the unsigned subtraction from wrapping. With 100 bytes of
        // text, offset 90 and length 20 fail because 20 is more than the 10 left.
        const bool inside =
            block.offset <= text.size() && block.length <= text.size() - block.offset;
        Line header;
        // The reader starts counting at the block's own line, so errors carry line numbers of the
        // whole script, not of the extract.
        LineReader reader(inside ? text.substr(block.offset, block.length) : std::string_view(),
                          block.line);
        // The block must begin exactly with its header. An unknown keyword fails too, because an
        // empty optional is unequal to any kind.
        if (!reader.Next(header) || header.number != block.line ||
            StatementKind(Keyword(header)) != block.kind) {
            throw SyntaxError{block.line, "the script's index does not match its text"};
        }
        Parsed parsed = ReadStatement(reader, header);
        if (!SameName(NameOf(parsed), block.name)) {
            throw SyntaxError{block.line, "the script's index does not match its text"};
        }
        return parsed;
    } catch (const SyntaxError& e) {
        // A caller may pass null when it does not need the reason.
        if (error) *error = {e.line, e.message};
        return std::nullopt;
    }
}

}  // namespace detail

std::optional<Script> Parse(std::string_view text, ParseError* error) {
    try {
        // An error discards the statements read so far; the caller never gets a partial script.
        return ReadScript(text);
    } catch (const SyntaxError& e) {
        if (error) *error = {e.line, e.message};
        return std::nullopt;
    }
}

}  // namespace platform::resource
