// Reading help files: what a valid file gives, and each fault named at its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/help/help_document.h"

namespace {

using platform::help::BlockKind;
using platform::help::ParseHelp;

// Runs ParseHelp on small help files held in strings and checks both of its outcomes: a document,
// or an error with a line number and a message. Tests of valid input stop at once if there is no
// document, since everything after that dereferences it. They then query it through Contents, Find
// and Search, or hand it to MissingKeywords. This sample serves both the block-by-block test and
// the missing-keyword test, so changing its topics or keywords affects both.
constexpr char kGood[] =
    "help 1\n"
    "title Demo Help\n"
    "contents Contents\n"
    "; a comment\n"
    "\n"
    "topic Contents\n"
    "# The Contents\n"
    "First paragraph runs\n"
    "over two lines.\n"
    "\n"
    "- an item with {a link|Add Event}\n"
    "  that goes on\n"
    "- {Edit Event}\n"
    "## Sub \\{braces\\}\n"
    "topic Add Event | Edit Event\r\n"
    "# Adding\r\n"
    "Text.\r\n";

TEST(HelpDocument, AValidFileGivesItsTopicsBlocksAndLinks) {
    const auto parsed = ParseHelp(kGood);
    ASSERT_TRUE(parsed.document) << parsed.error.line << ": " << parsed.error.message;
    const auto& doc = *parsed.document;
    EXPECT_EQ(doc.title, "Demo Help");
    ASSERT_EQ(doc.topics.size(), 2u);
    const auto& contents = *doc.Contents();
    EXPECT_EQ(contents.title, "The Contents");
    // Title, paragraph, two items and a subheading. The comment and the blank lines produce no
    // block.
    ASSERT_EQ(contents.blocks.size(), 5u);
    EXPECT_EQ(contents.blocks[0].kind, BlockKind::Title);
    EXPECT_EQ(contents.blocks[1].spans[0].text, "First paragraph runs over two lines.");
    const auto& item = contents.blocks[2];
    EXPECT_EQ(item.kind, BlockKind::Item);
    ASSERT_EQ(item.spans.size(), 3u);
    EXPECT_EQ(item.spans[1].text, "a link");
    EXPECT_EQ(item.spans[1].link, "Add Event");
    // The line break and the indent of the continuation line shrink to a single blank.
    EXPECT_EQ(item.spans[2].text, " that goes on");
    // A link without a bar uses its shown text as its target.
    EXPECT_EQ(contents.blocks[3].spans[0].link, "Edit Event");
    EXPECT_EQ(contents.blocks[4].kind, BlockKind::Subheading);
    EXPECT_EQ(contents.blocks[4].spans[0].text, "Sub {braces}");
    // Keywords are found without regard to case; both keywords lead to one topic; CR LF is fine.
    EXPECT_EQ(doc.Find("edit EVENT"), doc.Find("Add Event"));
    EXPECT_EQ(doc.Find("Add Event")->title, "Adding");
    EXPECT_EQ(doc.Find("Nothing"), nullptr);
    // The contents page has "Add Event" only as the hidden target of "a link", and targets are not
    // searched.
    EXPECT_EQ(doc.Search("add").size(), 1u);
    // Neither "Adding" nor "Text." has a word starting with e, so the second topic is found
    // through its keywords.
    EXPECT_EQ(doc.Search("e").size(), 2u);
}

// Search finds the words of a topic's text as well as its title; title matches come first.
TEST(HelpDocument, SearchMatchesWordsOfTheTextAndRanksTitlesFirst) {
    const auto parsed = ParseHelp(
        "help 1\ntitle T\ncontents C\n"
        "topic C\n# Contents\nSee the {rates|Rate} of each client.\n"
        "topic Rate\n# The standard rate\nOffered to a new client.\n"
        "topic Log\n# Work logs\nEach stretch is billed at the client's rate.\n");
    ASSERT_TRUE(parsed.document);
    const auto& doc = *parsed.document;
    // Keeps the order Search returns, because the ranking is part of what is tested.
    const auto titles = [&](const char* text) {
        std::vector<std::string> out;
        for (const auto* topic : doc.Search(text)) out.push_back(topic->title);
        return out;
    };
    // "rate" is in one title and in the text of the two others (a link's words count).
    EXPECT_EQ(titles("rate"),
              (std::vector<std::string>{"The standard rate", "Contents", "Work logs"}));
    // No title holds this word, so the topics keep their order in the file.
    EXPECT_EQ(titles("CLIENT"),
              (std::vector<std::string>{"Contents", "The standard rate", "Work logs"}));
    // Every word must be found; a word matches the start of a word of the text.
    EXPECT_EQ(titles("billed client"), (std::vector<std::string>{"Work logs"}));
    // "bill" matches as the start of "billed", while "lled" below fails because it lies inside the
    // word.
    EXPECT_EQ(titles("stretch bill"), (std::vector<std::string>{"Work logs"}));
    EXPECT_TRUE(titles("lled").empty());
    EXPECT_TRUE(titles("zebra").empty());
}

TEST(HelpDocument, EachFaultIsNamedAtItsLine) {
    const std::string head = "help 1\ntitle T\ncontents C\n";
    struct Case {
        // A std::string rather than a char pointer, because the binary case holds a zero byte and
        // is built with an explicit length: 6 characters of "help 1" plus 3 bytes make 9.
        std::string text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"", 1, "does not start"},
        {"help 2\n", 1, "does not start"},
        {"help 1\ncontents C\ntopic C\n# C\n", 0, "no title"},
        {"help 1\ntitle T\ntopic C\n# C\n", 0, "no contents"},
        {"help 1\ntitle T\ncontents C\nbogus\n", 4, "expected"},
        {head, 0, "no topic"},
        {head + "topic C\nText first\n", 5, "must start with its title"},
        {head + "topic C\n# C\n# Again\n", 6, "second title"},
        {head + "topic C\n", 4, "without its title"},
        {head + "topic C\n# C\ntopic c\n# D\n", 6, "belongs to the topic of line 4"},
        {head + "topic C | \n# C\n", 4, "empty keyword"},
        {head + "topic C\n# C\nsee {Missing}\n", 6, "no topic has"},
        {head + "topic C\n# C\nsee {Missing\n", 6, "closing"},
        {head + "topic C\n# C\nsee {|C}\n", 6, "empty link"},
        {head + "topic C\n# C\nstray }\n", 6, "without its link"},
        {head + "topic C\n# C\n\xE2\x82\xAC and \xE4\xB8\xAD\n", 6, "Windows-1252"},
        {head + "topic D\n# D\n", 3, "contents keyword"},
        {std::string("help 1\0\x01\x02", 9), 0, "binary"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseHelp(c.text);
        EXPECT_FALSE(parsed.document) << c.text;
        EXPECT_EQ(parsed.error.line, c.line) << c.text << " -> " << parsed.error.message;
        // Only a fragment of the message is compared, so the rest of its wording can change
        // freely.
        EXPECT_NE(parsed.error.message.find(c.says), std::string::npos)
            << c.text << " -> " << parsed.error.message;
    }
}

TEST(HelpDocument, TextThatWindows1252HoldsIsKeptInIt) {
    // The source is UTF-8 and the document holds one byte per character: C3 A9 becomes E9, and E2
    // 82 AC becomes 80.
    const auto parsed =
        ParseHelp("help 1\ntitle T\ncontents C\ntopic C\n# Caf\xC3\xA9 \xE2\x82\xAC\n");
    ASSERT_TRUE(parsed.document);
    EXPECT_EQ(parsed.document->Contents()->title, "Caf\xE9 \x80");
}

TEST(HelpDocument, MissingKeywordsAreListedByName) {
    const auto parsed = ParseHelp(kGood);
    ASSERT_TRUE(parsed.document);
    // The list has one keyword per line. The blank line is skipped, the CR is not part of "Hour
    // Chime", and "contents" matches despite its case.
    const auto missing =
        platform::help::MissingKeywords(*parsed.document, "Add Event\n\nHour Chime\r\ncontents\n");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0], "Hour Chime");
}

}  // namespace
