// The help file against the dialogs: every button or choice a topic tells the user to press or
// names ("press Save", "Delete deletes ...", a quoted "Appears early", a listed "Check Date And
// Quit:") is a label of a dialog the topic is about.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/help/help_document.h"
#include "tests/resources/program_scripts.h"

namespace {

struct TopicDialogs {
    const char* topic;
    std::vector<const char*> dialogs;
    std::vector<const char*> runTime;  // labels the program puts on buttons when it opens them
};

// The dialogs whose buttons and choices each topic names.
const std::vector<TopicDialogs> kTopics = {
    {"Add Event", {"DLG_EDITDATE", "DLG_CATAGORY", "DLG_PRIORITY"}, {}},
    {"Edit Event", {"DLG_SEARCH", "DLG_LISTDATE", "DLG_EDITDATE"}, {}},
    {"Delete Event", {"DLG_SEARCH", "DLG_LISTDATE", "DLG_SHOWDATE"}, {}},
    {"Check date", {"DLG_MULTIDATES", "DLG_SHOWDATE", "DLG_SETOPTIONS"}, {}},
    {"Show Event Calendar", {"DLG_MONTH"}, {}},
    {"Program display", {"DLG_SETOPTIONS"}, {}},
    {"Set system date", {"DLG_ENTERDATE"}, {}},
    {"Caveat Emptor", {"DLG_CAVEAT"}, {}},
    {"Starting at login", {"DLG_SETOPTIONS"}, {}},
    {"Ticklers", {"DLG_LISTTICKLER", "DLG_ONEWEEKDAY", "DLG_TICKLEREDIT"}, {"Edit", "Delete"}},
    {"Add Tickler", {"DLG_ONEWEEKDAY", "DLG_TICKLEREDIT"}, {}},
    {"Edit Tickler", {"DLG_LISTTICKLER", "DLG_ONEWEEKDAY", "DLG_TICKLEREDIT"}, {"Edit"}},
    {"Add Weekly", {"DLG_WEEKLY"}, {}},
    {"Edit Weekly", {"DLG_LISTWEEKLY", "DLG_WEEKLY"}, {"Edit"}},
    {"Delete Weekly", {"DLG_LISTWEEKLY", "DLG_WEEKLY"}, {"Delete"}},
    {"Add Alarm", {"DLG_EDITTIME"}, {}},
    {"Edit Alarm", {"DLG_LISTTIME", "DLG_EDITTIME"}, {}},
    {"Delete Alarm", {"DLG_LISTTIME", "DLG_EDITTIME"}, {}},
    {"View Alarm", {"DLG_LISTTIME", "DLG_VIEWALARM"}, {}},
    {"Hour Chime", {"DLG_SETTONE"}, {}},
    // The chooser and the kind of client are passed over in words: their buttons are not named.
    {"Create Work Log", {"DLG_COMPANYJOB"}, {}},
    {"Edit Work Log", {"DLG_COMPANYJOB"}, {}},
    {"Delete Work Log", {"DLG_COMPANYJOB"}, {"Delete"}},
    {"Switch Task", {"DLG_TASK"}, {}},
    {"Standard Rate", {"DLG_PRICE"}, {}},
    {"Associated File", {"DLG_ASSOCIATED", "DLG_COMMANDS"}, {}},
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A control's label as the user reads it: no "&", no blanks around it.
std::string Label(std::string text) {
    std::erase(text, '&');
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return Lower(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string TopicText(const platform::help::Topic& topic) {
    std::string text;
    for (const auto& block : topic.blocks) {
        std::string line;
        for (const auto& span : block.spans) line += span.text;
        text += (block.kind == platform::help::BlockKind::Item ? "- " : "") + line + "\n";
    }
    return text;
}

// The names of buttons and choices a topic's text uses.
std::vector<std::string> NamedControls(const std::string& text) {
    // A name: capitalised words, "and" between them ("Delete and Save"); not a key ("F2").
    static const std::string name =
        R"((?!F[0-9])[A-Z][A-Za-z0-9+]*(?: (?:and|[A-Z][A-Za-z0-9+]*))*)";
    static const std::regex patterns[] = {
        // "press Save", "press Delete Only"
        std::regex(R"(\bpress ()" + name + ")"),
        // "OK saves the ...", at the start of a sentence or item
        std::regex(R"((?:^|\n|\. |- )()" + name +
                   R"() (?:saves|deletes|adds|keeps|closes|checks|ends|removes|moves|leaves)\b)"),
        // a choice named in quotes: Mark "Appears early", "Notify ..." shows, say "Check ..."
        std::regex(R"re((?:[Mm]ark|[Ww]ith|say) "([^"]+)")re"),
        std::regex(R"re("([^"]+)" (?:shows|on\b))re"),
        // a list item naming a choice: "- Check Date And Quit: ..."
        std::regex(R"((?:^|\n)- ((?:[A-Z][a-z]*)(?: [A-Z][a-z]*){2,}):)"),
    };
    std::vector<std::string> names;
    for (const std::regex& re : patterns) {
        for (auto it = std::sregex_iterator(text.begin(), text.end(), re);
             it != std::sregex_iterator(); ++it)
            names.push_back((*it)[1].str());
    }
    return names;
}

TEST(HelpButtons, EveryButtonATopicNamesIsOnItsDialogs) {
    const char* source = std::getenv("VOG_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/resources/vog.hlp", std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto parsed = platform::help::ParseHelp(file);
    ASSERT_TRUE(parsed.document);
    std::map<std::string, std::set<std::string>> labels;
    for (const auto& script : ProgramScripts()) {
        for (const auto& dialog : script.dialogs) {
            for (const auto& c : dialog.controls) {
                if (c.className == "CclBtn" || c.className == "CclRadio" ||
                    c.className == "CclCheck")
                    labels[dialog.name].insert(Label(c.text));
            }
        }
    }
    std::vector<std::string> failures;
    for (const TopicDialogs& row : kTopics) {
        const auto* topic = parsed.document->Find(row.topic);
        if (!topic) {
            failures.push_back(std::string(row.topic) + ": no such topic");
            continue;
        }
        std::set<std::string> known;
        for (const char* name : row.runTime) known.insert(Label(name));
        for (const char* dialog : row.dialogs) {
            if (!labels.contains(dialog))
                failures.push_back(std::string(dialog) + ": no such dialog");
            known.insert(labels[dialog].begin(), labels[dialog].end());
        }
        for (const std::string& name : NamedControls(TopicText(*topic))) {
            if (!known.contains(Label(name)))
                failures.push_back(std::string(row.topic) + ": \"" + name +
                                   "\" is on none of its dialogs");
        }
    }
    std::string all;
    for (const std::string& f : failures) all += "\n  " + f;
    EXPECT_TRUE(failures.empty()) << failures.size() << " names do not match:" << all;
}

}  // namespace
