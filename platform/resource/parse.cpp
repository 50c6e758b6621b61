// Parse(): the script's statements in order, with the names of each kind kept unique.
#include <set>
#include <string>

#include "platform/resource/blocks.h"
#include "platform/resource/fields.h"

namespace platform::resource {

namespace {

using detail::Line;
using detail::LineReader;
using detail::SyntaxError;

constexpr std::string_view kStatements[] = {"DIALOG", "MENU", "ACCELERATORS", "ICON", "BITMAP"};

std::string Upper(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Names are looked up regardless of case, so two names that differ only in case clash.
class NameSet {
  public:
    explicit NameSet(std::string_view kind) : kind_(kind) {}
    void Add(const std::string& name, int line) {
        if (!names_.insert(Upper(name)).second) {
            throw SyntaxError{line, "duplicate " + std::string(kind_) + " name " + name};
        }
    }

  private:
    std::string_view kind_;
    std::set<std::string> names_;
};

Script ReadScript(std::string_view text) {
    Script script;
    NameSet dialogs("dialog");
    NameSet menus("menu");
    NameSet accelerators("accelerator table");
    NameSet images("image");
    LineReader reader(text);
    Line line;
    while (reader.Next(line)) {
        const std::string_view keyword = detail::Keyword(line);
        if (keyword == "DIALOG") {
            script.dialogs.push_back(detail::ReadDialog(reader, line));
            dialogs.Add(script.dialogs.back().name, line.number);
        } else if (keyword == "MENU") {
            script.menus.push_back(detail::ReadMenu(reader, line));
            menus.Add(script.menus.back().name, line.number);
        } else if (keyword == "ACCELERATORS") {
            script.accelerators.push_back(detail::ReadAccelerators(reader, line));
            accelerators.Add(script.accelerators.back().name, line.number);
        } else if (keyword == "ICON" || keyword == "BITMAP") {
            const Line header = line;
            script.images.push_back(detail::ReadImage(reader, header));
            images.Add(script.images.back().name, header.number);
        } else {
            const std::string shown = keyword.empty() ? "a string" : std::string(keyword);
            throw SyntaxError{line.number, "unknown statement " + shown +
                                               " (expected DIALOG, MENU, ACCELERATORS, ICON or "
                                               "BITMAP)"};
        }
    }
    return script;
}

}  // namespace

namespace detail {

bool NextInBlock(LineReader& reader, const Line& header, Line& line) {
    const std::string opener = header.tokens.front().text;
    const std::string name = header.tokens.size() > 1 ? " " + header.tokens[1].text : "";
    if (!reader.Next(line)) {
        throw SyntaxError{header.number, opener + name + " is not closed with END"};
    }
    const std::string_view keyword = Keyword(line);
    if (keyword == "END" && line.tokens.size() == 1) return false;
    for (const std::string_view statement : kStatements) {
        if (keyword == statement) {
            std::string message(statement);
            message += " inside ";
            message += opener;
            message += name;
            message += " (END missing?)";
            throw SyntaxError{line.number, message};
        }
    }
    return true;
}

}  // namespace detail

std::optional<Script> Parse(std::string_view text, ParseError* error) {
    try {
        return ReadScript(text);
    } catch (const SyntaxError& e) {
        if (error) *error = {e.line, e.message};
        return std::nullopt;
    }
}

}  // namespace platform::resource
