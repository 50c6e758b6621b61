// The script names a control by its number or by its name in the active dialog; the names and
// the quoted strings read as the resource script's do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/script.h"
#include "platform/resource/quoted_string.h"

namespace {

using platform::automation::ParseScript;
using platform::automation::ScriptError;

// Feeds short automation scripts to ParseScript and single quoted strings to Unquote, then
// compares what comes back. An accepted script gives its commands in line order, with the bare
// words kept apart from the quoted text. A refused script gives a false result and leaves its
// reason in the ScriptError. Unquote reports through a fault code, the text read and the position
// that it moves along the line.
TEST(ScriptNames, AControlIsANumberOrAName) {
    ScriptError error;
    const auto commands = ParseScript(
        "type NOTICE \"x\"\nclick 109\nclick ok_2\nselect LIST 0\nexpect line LIST \"y\"\n",
        &error);
    ASSERT_TRUE(commands) << error.line << ": " << error.message;
    EXPECT_EQ((*commands)[0].words, std::vector<std::string>{"NOTICE"});
    EXPECT_EQ((*commands)[3].words, (std::vector<std::string>{"LIST", "0"}));
    // A word that starts with a digit but is not a number throughout, such as 9X or 3rd, is
    // neither a number nor a name. In "select LIST FIRST" the list's name is good and the row is
    // what gets refused.
    const struct {
        const char* text;
        const char* message;
    } refused[] = {
        {"click 9X\n", "click needs a control number or name"},
        {"type no-such \"x\"\n", "type needs a control number or name"},
        {"select LIST FIRST\n", "select needs a list box"},
        {"menu 1ADD\n", "menu needs a command number or name"},
        {"expect line 3rd \"x\"\n", "expect line needs a list box"},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(ParseScript(c.text, &error)) << c.text;
        EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    }
}

TEST(ScriptNames, OneUnquoteServesBothScripts) {
    using platform::resource::QuoteFault;
    using platform::resource::Unquote;
    const struct {
        std::string line;
        std::string text;
        QuoteFault fault;
        // The index just past the closing quote: in the first case that quote is at 14, so the end
        // is 15 and " rest" stays unread.
        std::size_t end;
    } cases[] = {
        {R"("a \"b\" \\ \t" rest)", "a \"b\" \\ \t", QuoteFault::None, 15},
        {"\"\"", "", QuoteFault::None, 2},
        {R"("a\q")", "a", QuoteFault::UnknownEscape, 2},
        {"\"open", "open", QuoteFault::Unterminated, 5},
        {"\"ends in \\", "ends in ", QuoteFault::Unterminated, 9},
    };
    for (const auto& c : cases) {
        std::size_t pos = 0;
        const auto read = Unquote(c.line, pos);
        EXPECT_EQ(read.fault, c.fault) << c.line;
        EXPECT_EQ(read.text, c.text) << c.line;
        // After a fault the text read so far still counts, but the position is not compared.
        if (c.fault == QuoteFault::None) {
            EXPECT_EQ(pos, c.end) << c.line;
        }
    }
    std::size_t pos = 0;
    EXPECT_EQ(QuoteFaultMessage(Unquote(R"("\q")", pos)), "unknown escape \\q");
}

}  // namespace
