/*
 * Checks how trace text is quoted, from Windows-1252 bytes to escaped UTF-8, and that lines reach
 * a sink only while one is set.
 */
#include "platform/system/trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trace = platform::trace;

TEST(Trace, QuoteEscapesAndConvertsToUtf8) {
    struct Case {
        std::string text1252;
        std::string quoted;
    };
    // Byte E9 becomes the two bytes C3 A9, while the curly quotes 93 and 94 become three bytes
    // each and are not escaped.
    const std::vector<Case> cases = {
        {"", R"("")"},
        {"plain", R"("plain")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(a\b)", R"("a\\b")"},
        {" System Date Was Changed\r\nDo You", R"(" System Date Was Changed\r\nDo You")"},
        {"tab\there", R"("tab\there")"},
        {"caf\xE9", "\"caf\xC3\xA9\""},
        {"\x93quoted\x94", "\"\xE2\x80\x9Cquoted\xE2\x80\x9D\""},
        {"bell\x07", "\"bell\x07\""},  // other control bytes pass unchanged
    };
    for (const auto& c : cases) EXPECT_EQ(trace::Quote(c.text1252), c.quoted) << c.text1252;
}

TEST(Trace, LinesGoToTheSinkOnceOneIsSet) {
    trace::SetSink(nullptr);
    trace::Line("dropped");
    std::vector<std::string> lines;
    trace::SetSink([&lines](std::string_view line) { lines.emplace_back(line); });
    trace::Line("beep");
    trace::Line("exit 0");
    // The sink refers to a local vector, so it is removed before the test returns.
    trace::SetSink(nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"beep", "exit 0"}));
}
