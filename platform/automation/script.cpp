/*
 * Turns script text into a list of commands, all or nothing: the first bad line ends the parse
 * with its number and a message, and the commands before it are dropped. ParseScript cuts each
 * line into a verb, bare words and at most one quoted string, then passes the command to Validate.
 * Validate checks it against the verb's shape and the verb's own rules, and may rearrange it
 * before it is stored. The checks concern form alone; whether a named control exists is not looked
 * at here.
 */
#include "platform/automation/script.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "platform/resource/quoted_string.h"

namespace platform::automation {

namespace {

// Each verb's shape: how many bare words it takes (min, max) and whether a string follows.
struct Shape {
    int minWords;
    int maxWords;
    bool text;
};

// Validate returns before it reads the counts for `expect`, so that entry serves just to make the
// verb known.
const std::map<std::string, Shape, std::less<>>& Shapes() {
    static const std::map<std::string, Shape, std::less<>> shapes = {
        {"press", {1, 1, false}},         {"click", {1, 1, false}}, {"type", {1, 1, true}},
        {"select", {2, 2, false}},        {"menu", {1, 1, false}},  {"command", {1, 1, false}},
        {"hover", {1, 1, false}},         {"key", {1, 1, false}},   {"wait", {1, 1, false}},
        {"expect", {1, 2, false}},        {"show", {0, 1, false}},  {"screenshot", {1, 2, false}},
        {"notify-action", {1, 1, false}},
    };
    return shapes;
}

// Digits alone pass, so "-1", "1.5" and an empty word fail. The range is not checked.
bool IsNumber(const std::string& s) {
    return !s.empty() && std::ranges::all_of(s, [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

// A control's name in its dialog's template: letters, digits and _, not starting with a digit.
bool IsName(const std::string& s) {
    // Plain ASCII ranges keep the result independent of the locale; bytes of a UTF-8 letter fail.
    const auto letter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    };
    return !s.empty() && letter(s.front()) &&
           std::ranges::all_of(s, [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// A control: its number, or its name in the active dialog.
bool IsControl(const std::string& s) {
    // The two forms cannot overlap: "12" is a number, "OK_2" a name, and "2nd" neither.
    return IsNumber(s) || IsName(s);
}

// A returned string is the problem; nullopt means the command is well formed.
std::optional<std::string> Validate(Command& c) {
    const auto& shapes = Shapes();
    auto it = shapes.find(c.verb);
    if (it == shapes.end()) return "unknown command \"" + c.verb + "\"";
    const Shape& shape = it->second;
    const int n = static_cast<int>(c.words.size());
    if (c.verb == "expect") {
        if (c.words.empty()) return "expect needs what to expect";
        const std::string& what = c.words[0];
        if (what == "none")
            return n == 1 && !c.text ? std::nullopt
                                     : std::optional<std::string>("expect none takes nothing more");
        if (what == "caption" || what == "text") {
            if (n != 1 || !c.text) return "expect " + what + " needs a string";
            return std::nullopt;
        }
        if (what == "line") {
            if (n != 2 || !IsControl(c.words[1]) || !c.text)
                return "expect line needs a list box (a number or a name) and a string";
            return std::nullopt;
        }
        return "unknown expectation \"" + what + "\"";
    }
    // The quoted file name moves to words[0], so both spellings end up in the same place and the
    // string check below sees no string.
    if (c.verb == "screenshot" && n == 0 && c.text) {
        c.words.push_back(*c.text);  // screenshot "FILE"
        c.text.reset();
    }
    // Counted again after the move: `screenshot "a.png"` had 0 words in n and has 1 now, which
    // meets its minimum.
    const int words = static_cast<int>(c.words.size());
    if (words < shape.minWords || words > shape.maxWords)
        return c.verb + ": wrong number of arguments";
    if (shape.text != c.text.has_value())
        return c.verb + (shape.text ? " needs a string" : " takes no string");
    // The count check above guarantees words[0] for these verbs.
    if (c.verb == "click" || c.verb == "type") {
        if (!IsControl(c.words[0])) return c.verb + " needs a control number or name";
    }
    if (c.verb == "menu" || c.verb == "command" || c.verb == "hover") {
        if (!IsControl(c.words[0])) return c.verb + " needs a command number or name";
    }
    if (c.verb == "select" && (!IsControl(c.words[0]) || !IsNumber(c.words[1])))
        return "select needs a list box (a number or a name) and a line number";
    if (c.verb == "wait" && !IsNumber(c.words[0]) && c.words[0] != "page" &&
        c.words[0] != "ended" && c.words[0] != "session")
        return "wait needs a number of seconds";
    // `show` may stand alone, so the count is tested before words[0] is read.
    if (c.verb == "show" && words == 1 && c.words[0] != "main") return "show takes only \"main\"";
    if (c.verb == "screenshot" && words == 2 && c.words[1] != "main")
        return "screenshot FILE takes only \"main\" after it";
    return std::nullopt;
}

}  // namespace

// Nullopt means failure; text with no commands gives an empty list. `error` may be null.
std::optional<std::vector<Command>> ParseScript(std::string_view text, ScriptError* error) {
    std::vector<Command> commands;
    int lineNo = 0;
    std::size_t pos = 0;
    // With <=, a text ending in a newline, or an empty one, gets one last empty line, which leaves
    // the loop at the break below.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::size_t i = 0;
        auto skipSpace = [&] {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        };
        skipSpace();
        // A # starts a comment only as the first thing on a line; further on it is part of a word.
        if (i >= line.size() || line[i] == '#') {
            if (end == text.size()) break;
            continue;
        }
        Command c;
        c.line = lineNo;
        bool first = true;
        while (true) {
            skipSpace();
            if (i >= line.size()) break;
            if (line[i] == '"') {
                if (c.text) {
                    if (error) *error = {lineNo, "only one string per command"};
                    return std::nullopt;
                }
                // Unquote moves i past the string, so the loop goes on with whatever follows it.
                resource::Unquoted quoted = resource::Unquote(line, i);
                if (quoted.fault != resource::QuoteFault::None) {
                    if (error) *error = {lineNo, resource::QuoteFaultMessage(quoted)};
                    return std::nullopt;
                }
                c.text = std::move(quoted.text);
                continue;
            }
            std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            std::string word(line.substr(start, i - start));
            // The first bare word is the verb even after a string. A line holding just a string
            // leaves the verb empty, and Validate refuses it as unknown.
            if (first) {
                c.verb = std::move(word);
                first = false;
            } else {
                c.words.push_back(std::move(word));
            }
        }
        if (auto problem = Validate(c)) {
            if (error) *error = {lineNo, *problem};
            return std::nullopt;
        }
        commands.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return commands;
}

}  // namespace platform::automation
