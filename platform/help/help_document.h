// A help file read into topics: headings, paragraphs and list items made of plain and linked
// text spans, found by keyword (format.md). Text is held in Windows-1252.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::help {

struct Span {
    std::string text;
    std::string link;  // the keyword it leads to; empty for plain text
};

enum class BlockKind { Title, Subheading, Paragraph, Item };

struct Block {
    BlockKind kind = BlockKind::Paragraph;
    std::vector<Span> spans;
};

struct Topic {
    std::vector<std::string> keywords;
    std::string title;
    std::vector<Block> blocks;  // the title first
    int line = 0;               // where the topic starts in the file
};

struct Document {
    std::string title;
    std::string contents;  // keyword of the contents topic
    std::vector<Topic> topics;

    // The topic of `keyword`, compared without regard to case; nullptr when there is none.
    const Topic* Find(std::string_view keyword) const;
    const Topic* Contents() const { return Find(contents); }
    // Topics whose keywords or title contain `text`, then those whose text holds each of its
    // words (at the start of a word), without regard to case and each part in file order.
    std::vector<const Topic*> Search(std::string_view text) const;
};

struct ParseError {
    int line = 0;  // 0: the file as a whole
    std::string message;
};

struct ParseResult {
    std::optional<Document> document;
    ParseError error;  // when there is no document
};

// Reads a help file's UTF-8 text; the first fault found is the error.
ParseResult ParseHelp(std::string_view utf8);

// The keywords of `wanted` (one a line; blank lines skipped) that no topic has.
std::vector<std::string> MissingKeywords(const Document& document, std::string_view wanted);

bool SameKeyword(std::string_view a, std::string_view b);

}  // namespace platform::help
