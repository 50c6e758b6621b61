// Command lines split into words as a POSIX shell splits them, with nothing expanded.
#include "platform/system/word_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::system::SplitWords;
using Words = std::vector<std::string>;

TEST(SplitWords, BlanksQuotesAndBackslashesAsAShellHasThem) {
    const std::vector<std::pair<std::string, Words>> cases{
        {"", {}},
        {"  a \t b\n", {"a", "b"}},
        {"'b c' \"d e\"", {"b c", "d e"}},
        {"x'y'\"z\"", {"xyz"}},
        {"''", {""}},
        {R"("a\"b" "c\\d" "e\f")", {"a\"b", "c\\d", "e\\f"}},
        {R"(a\ b \'c)", {"a b", "'c"}},
        {"a\\\nb \\\n c", {"ab", "c"}},
        {"notes.txt; touch INJECTED", {"notes.txt;", "touch", "INJECTED"}},
        {"$(rm -rf x) `id` $HOME *.txt ~ a|b&&c >out",
         {"$(rm", "-rf", "x)", "`id`", "$HOME", "*.txt", "~", "a|b&&c", ">out"}},
    };
    for (const auto& [text, words] : cases) {
        const auto split = SplitWords(text);
        ASSERT_TRUE(split.has_value()) << text;
        EXPECT_EQ(*split, words) << text;
    }
}

TEST(SplitWords, AQuoteLeftOpenIsRefused) {
    // No backslash escapes inside single quotes, so 'it\'s' leaves a quote open.
    for (const char* text : {"'open", "\"open", R"(a "b\")", "'it\\'s'"}) {
        EXPECT_FALSE(SplitWords(text).has_value()) << text;
    }
}

}  // namespace
