// Laying a topic out: words wrap at the width, links keep the boxes of their words, and a word
// wider than the page is broken rather than lost.
#include <gtest/gtest.h>

#include "platform/help/help_document.h"
#include "platform/help/help_layout.h"

namespace {

using platform::help::LayoutMetrics;
using platform::help::TextStyle;

// Every character 10 pixels wide, lines 20 high, no margins or gaps, so positions are easy.
LayoutMetrics Metrics() {
    LayoutMetrics m;
    m.width = [](TextStyle, std::string_view text) { return static_cast<int>(text.size()) * 10; };
    m.lineHeight = [](TextStyle) { return 20; };
    m.margin = 0;
    m.itemIndent = 20;
    m.blockGap = 0;
    return m;
}

platform::help::Topic TopicOf(const char* body) {
    const std::string text = std::string("help 1\ntitle T\ncontents C\ntopic C\n# Title\n") + body;
    auto parsed = platform::help::ParseHelp(text);
    EXPECT_TRUE(parsed.document) << parsed.error.message;
    return parsed.document->topics.front();
}

TEST(HelpLayout, WordsWrapAtTheWidthAndLinksKeepTheirBoxes) {
    const auto topic = TopicOf("one two three {four five|C} six\n");
    const auto layout = platform::help::LayOut(topic, 140, Metrics());  // 14 characters a line
    const std::vector<std::string> lines = {"Title", "one two three", "four five six"};
    EXPECT_EQ(layout.lines, lines);
    ASSERT_EQ(layout.links.size(), 1u);
    const auto& link = layout.links[0];
    EXPECT_EQ(link.target, "C");
    ASSERT_EQ(link.pieces.size(), 2u);
    const auto& four = layout.pieces[static_cast<std::size_t>(link.pieces[0])].box;
    const auto& five = layout.pieces[static_cast<std::size_t>(link.pieces[1])].box;
    EXPECT_EQ(four.left, 0);
    EXPECT_EQ(four.top, 40);
    EXPECT_EQ(four.right, 40);  // the blank after a word is not part of its box
    EXPECT_EQ(five.left, 50);
    EXPECT_EQ(layout.height, 60);
}

TEST(HelpLayout, ItemsAreIndentedBehindTheirBulletAndLongWordsBreak) {
    const auto topic = TopicOf("- abcdefghijklmnopqrstuvwxyz\n");
    const auto layout = platform::help::LayOut(topic, 120, Metrics());
    // 10 characters fit after the indent of 20 pixels; nothing of the word is lost.
    const std::vector<std::string> lines = {"Title", "\x95 abcdefghij", "klmnopqrst", "uvwxyz"};
    EXPECT_EQ(layout.lines, lines);
    for (const auto& piece : layout.pieces) EXPECT_LE(piece.box.right, 120) << piece.text;
}

}  // namespace
