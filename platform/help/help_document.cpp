/*
 * Turns help source text into a Document of topics, and looks topics up by keyword or by search
 * text. ParseHelp hands the text to a one-use Parser, which reads the header, then topic after
 * topic, and last checks what needs all topics to be known: the contents keyword and the link
 * targets. A parsing step that fails stores its message and line and returns false, which ends the
 * parse. Text is converted to Windows-1252 on the way in, and keywords and searches are compared
 * byte by byte with ASCII-style case folding.
 */
#include "platform/help/help_document.h"

#include <algorithm>
#include <cctype>

#include "platform/system/codepage.h"

namespace platform::help {

namespace {

constexpr std::string_view kMagic = "help 1";
constexpr std::string_view kTitleKey = "title ";
constexpr std::string_view kContentsKey = "contents ";
// The blank belongs to the key. Lines are trimmed before the comparison, so neither a lone "topic"
// nor "topics" starts a topic.
constexpr std::string_view kTopicKey = "topic ";
constexpr std::string_view kTitleMark = "# ";
// Such a line does not match kTitleMark, as its second character is "#" and not a blank, so the
// two tests can stand in either order.
constexpr std::string_view kSubheadingMark = "## ";
constexpr std::string_view kItemMark = "- ";

// The cast matters: std::tolower is undefined for negative values, which Windows-1252 letters
// would be where char is signed.
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// substr stops at the end of `s`, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The views point into `text`, which must outlive them. A final line break adds no empty line:
// "a\n" gives one line, "a\n\nb" gives three, and empty text gives none.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            if (start < text.size()) lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Good for one Run, which moves the document out. It keeps views of the source text, so that text
// must stay alive until Run returns. m_next is the line to be read next.
class Parser {
  public:
    explicit Parser(std::string_view text) : m_lines(SplitLines(text)) {}

    ParseResult Run() {
        if (!Header()) return Failed();
        while (m_next < m_lines.size()) {
            // Each successful call moves m_next on by at least one line, so the loop ends.
            if (!TopicBody()) return Failed();
        }
        if (m_doc.topics.empty()) return Fail(0, "the file has no topic");
        if (!m_doc.Contents())
            return Fail(m_contentsLine,
                        "no topic has the contents keyword \"" + m_doc.contents + "\"");
        // Links are checked only now because a topic may link to one further down.
        if (!CheckLinks()) return Failed();
        ParseResult result;
        result.document = std::move(m_doc);
        return result;
    }

  private:
    ParseResult Fail(int line, std::string message) {
        m_error = {line, std::move(message)};
        return Failed();
    }
    ParseResult Failed() {
        ParseResult result;
        result.error = m_error;
        return result;
    }
    // Returns false so that a parsing step can store its error and give up in one statement.
    bool Error(int line, std::string message) {
        m_error = {line, std::move(message)};
        return false;
    }

    // Counts from 1 and names the line not yet taken, so callers read it before Take moves on.
    int LineNumber() const { return static_cast<int>(m_next) + 1; }

    // The next line as Windows-1252 text, or an error when 1252 cannot hold it.
    bool Take(std::string& out) {
        // m_next moves only after the conversion succeeded, so the error carries the number of
        // this line.
        const std::string_view raw = m_lines[m_next];
        auto converted = codepage::FromUtf8(raw);
        if (!converted) return Error(LineNumber(), "a character that Windows-1252 cannot hold");
        out = std::move(*converted);
        while (!out.empty() && out.back() == '\r') out.pop_back();
        ++m_next;
        return true;
    }

    // Looks at the raw line, so a comment skipped by this test is never converted and may hold
    // characters that Windows-1252 lacks.
    bool SkippableAt(std::size_t i) const {
        const std::string_view line = Trim(m_lines[i]);
        return line.empty() || line.front() == ';';
    }

    bool Header() {
        std::string line;
        if (m_lines.empty() || Trim(m_lines[0]) != kMagic)
            return Error(1, "the file does not start with \"help 1\"");
        ++m_next;
        bool haveTitle = false;
        bool haveContents = false;
        while (m_next < m_lines.size()) {
            if (SkippableAt(m_next)) {
                ++m_next;
                continue;
            }
            const int at = LineNumber();
            // The topic line is left in place for TopicBody to take.
            if (StartsWith(Trim(m_lines[m_next]), kTopicKey)) break;
            if (!Take(line)) return false;
            const std::string_view text = Trim(line);
            if (StartsWith(text, kTitleKey)) {
                // A repeated key replaces the earlier value.
                m_doc.title = std::string(Trim(text.substr(kTitleKey.size())));
                haveTitle = true;
            } else if (StartsWith(text, kContentsKey)) {
                m_doc.contents = std::string(Trim(text.substr(kContentsKey.size())));
                m_contentsLine = at;
                haveContents = true;
            } else {
                return Error(at, R"(expected "title", "contents" or "topic")");
            }
        }
        if (!haveTitle || m_doc.title.empty()) return Error(0, "the header has no title");
        if (!haveContents || m_doc.contents.empty())
            return Error(0, "the header names no contents topic");
        return true;
    }

    bool Keywords(std::string_view list, int at, Topic& topic) {
        std::size_t start = 0;
        // With "<=" an empty last part is seen as well: for "a|" the second round starts at 2, the
        // size of the list, and reports an empty keyword. An empty list fails the same way.
        while (start <= list.size()) {
            std::size_t bar = list.find('|', start);
            if (bar == std::string_view::npos) bar = list.size();
            const std::string_view keyword = Trim(list.substr(start, bar - start));
            if (keyword.empty()) return Error(at, "an empty keyword");
            // No two topics may share a keyword, which is why Find can stop at its first match.
            // The current topic is not in the document yet, so its own keywords need the second
            // loop.
            for (const Topic& other : m_doc.topics) {
                for (const std::string& k : other.keywords) {
                    if (SameKeyword(k, keyword))
                        return Error(at, "the keyword \"" + std::string(keyword) +
                                             "\" belongs to the topic of line " +
                                             std::to_string(other.line) + " already");
                }
            }
            for (const std::string& k : topic.keywords) {
                if (SameKeyword(k, keyword))
                    return Error(at, "the keyword \"" + std::string(keyword) + "\" twice");
            }
            // Stored as a copy: the view points into the line buffer that TopicBody reuses.
            topic.keywords.emplace_back(keyword);
            start = bar + 1;
        }
        return true;
    }

    // Text with {links} to spans.
    bool Spans(std::string_view text, int at, std::vector<Span>& out) {
        // Collects plain text until a link interrupts it. "See {Disks|disk} now" gives the plain
        // span "See ", a link showing "Disks" with the target "disk", and the plain span " now".
        Span plain;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            // A backslash escapes only a brace or another backslash. Before anything else, or at
            // the end of the text, it is an ordinary character.
            if (c == '\\' && i + 1 < text.size() &&
                (text[i + 1] == '{' || text[i + 1] == '}' || text[i + 1] == '\\')) {
                plain.text += text[++i];
            } else if (c == '{') {
                // Takes the next "}" whatever stands before it, so a link cannot contain an
                // escaped one.
                const std::size_t close = text.find('}', i);
                if (close == std::string_view::npos)
                    return Error(at, "a link without its closing \"}\"");
                const std::string_view inside = text.substr(i + 1, close - i - 1);
                const std::size_t bar = inside.find('|');
                Span link;
                // Without a bar the same text is both the target and what is shown: "{disk}" shows
                // "disk" and leads to "disk".
                link.link = std::string(
                    Trim(bar == std::string_view::npos ? inside : inside.substr(bar + 1)));
                link.text = std::string(
                    Trim(bar == std::string_view::npos ? inside : inside.substr(0, bar)));
                if (link.link.empty() || link.text.empty()) return Error(at, "an empty link");
                if (!plain.text.empty()) out.push_back(std::move(plain));
                // The string was perhaps moved from, and its content is then unspecified, so the
                // text after the link starts from a new span.
                plain = Span{};
                // Kept with its line so that CheckLinks can report the place once the topics are
                // read.
                m_links.emplace_back(at, link.link);
                out.push_back(std::move(link));
                // The loop's own increment then steps past the closing brace.
                i = close;
            } else if (c == '}') {
                return Error(at, "a \"}\" without its link");
            } else {
                plain.text += c;
            }
        }
        if (!plain.text.empty()) out.push_back(std::move(plain));
        return true;
    }

    // Appends continuation text to the last span list, with one blank between the lines.
    bool Continue(Block& block, std::string_view text, int at) {
        std::vector<Span> more;
        if (!Spans(text, at, more)) return false;
        if (more.empty()) return true;
        // The blank goes in as a span of its own so that it also works after a link: it then
        // begins a new plain span. After plain text it is merged, so "free" continued by "space"
        // becomes the one span "free space".
        more.insert(more.begin(), Span{" ", ""});
        for (Span& s : more) {
            // Plain text runs on in the plain span before it.
            if (s.link.empty() && !block.spans.empty() && block.spans.back().link.empty()) {
                block.spans.back().text += s.text;
            } else {
                block.spans.push_back(std::move(s));
            }
        }
        return true;
    }

    bool TopicBody() {
        while (m_next < m_lines.size() && SkippableAt(m_next)) ++m_next;
        // Only blank lines and comments were left, which is a proper end of the file and not a
        // topic.
        if (m_next >= m_lines.size()) return true;
        std::string line;
        const int start = LineNumber();
        if (!Take(line)) return false;
        if (!StartsWith(Trim(line), kTopicKey)) return Error(start, "expected \"topic\"");
        Topic topic;
        topic.line = start;
        if (!Keywords(Trim(line).substr(kTopicKey.size()), start, topic)) return false;
        // Points into topic.blocks, which may move its elements when it grows. So each branch that
        // appends a block must set this again right after, to the new block or to null.
        Block* open = nullptr;  // the paragraph or item that the next line continues
        while (m_next < m_lines.size() && !StartsWith(Trim(m_lines[m_next]), kTopicKey)) {
            const int at = LineNumber();
            if (!Take(line)) return false;
            const std::string_view text = Trim(line);
            if (text.empty()) {
                // A blank line ends the paragraph or item; the next text starts a new block.
                open = nullptr;
                continue;
            }
            // Unlike a blank line, a comment leaves the block open, so a paragraph runs on across
            // it.
            if (text.front() == ';') continue;
            // Has to look at `line`, as `text` has lost its leading blanks.
            const bool indented = !line.empty() && (line.front() == ' ' || line.front() == '\t');
            if (topic.blocks.empty() && !StartsWith(text, kTitleMark))
                return Error(at, "a topic must start with its title, \"# TITLE\"");
            if (StartsWith(text, kTitleMark)) {
                // The first block is always the title, so a topic that has blocks already has its
                // title.
                if (!topic.blocks.empty()) return Error(at, "a second title in one topic");
                topic.title = std::string(Trim(text.substr(kTitleMark.size())));
                if (topic.title.empty()) return Error(at, "an empty title");
                // The title becomes a single span without going through Spans, so braces in it
                // stay as written and make no link.
                topic.blocks.push_back(Block{BlockKind::Title, {Span{topic.title, ""}}});
                open = nullptr;
            } else if (StartsWith(text, kSubheadingMark)) {
                Block block{BlockKind::Subheading, {}};
                if (!Spans(Trim(text.substr(kSubheadingMark.size())), at, block.spans))
                    return false;
                topic.blocks.push_back(std::move(block));
                open = nullptr;
            } else if (StartsWith(text, kItemMark) &&
                       !(open && indented && open->kind == BlockKind::Item)) {
                // Reached for a "- " line unless it is indented while an item is open; such a line
                // is continuation text of that item. An open paragraph does not prevent a new
                // item.
                Block block{BlockKind::Item, {}};
                if (!Spans(Trim(text.substr(kItemMark.size())), at, block.spans)) return false;
                topic.blocks.push_back(std::move(block));
                open = &topic.blocks.back();
            } else if (open) {
                // Indentation is not needed here: any other text line directly below a paragraph
                // or item continues it.
                if (!Continue(*open, text, at)) return false;
            } else {
                Block block{BlockKind::Paragraph, {}};
                if (!Spans(text, at, block.spans)) return false;
                topic.blocks.push_back(std::move(block));
                open = &topic.blocks.back();
            }
        }
        // Happens when the topic line is followed only by blank lines and comments. The error
        // names the topic line, not the place where reading stopped.
        if (topic.blocks.empty()) return Error(start, "a topic without its title");
        m_doc.topics.push_back(std::move(topic));
        return true;
    }

    // Stops at the first link without a target, in the order of the file.
    bool CheckLinks() {
        for (const auto& [line, keyword] : m_links) {
            if (!m_doc.Find(keyword))
                return Error(line, "a link to \"" + keyword + "\", which no topic has");
        }
        return true;
    }

    std::vector<std::string_view> m_lines;
    std::size_t m_next = 0;
    Document m_doc;
    ParseError m_error;
    // Set by Header and used by Run, which can only check the contents keyword after the topics
    // are read.
    int m_contentsLine = 0;
    std::vector<std::pair<int, std::string>> m_links;
};

bool Contains(std::string_view haystack, std::string_view needle) {
    // Makes an empty search match every title, so Search lists all topics for it.
    if (needle.empty()) return true;
    const auto* const it =
        std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                    [](char a, char b) { return Lower(a) == Lower(b); });
    return it != haystack.end();
}

// Codes from 0x80 up all count as letters, so accented words stay whole whatever the C locale
// says; the signs in that range count too.
bool WordCharacter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || u >= 0x80;
}

// The words of `text` in lower case: runs of letters and digits.
std::vector<std::string> WordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (WordCharacter(c)) {
            word += Lower(c);
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            // Puts the moved-from string back into a known, empty state before the next word.
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// Every word of `wanted` starts a word of `words`.
bool HoldsWords(const std::vector<std::string>& words, const std::vector<std::string>& wanted) {
    // Word beginnings are enough: "pri" is found in "printer", but "inter" is not. Order does not
    // matter, and an empty `wanted` would match anything, so Search rules it out first.
    return std::all_of(wanted.begin(), wanted.end(), [&](const std::string& w) {
        return std::any_of(words.begin(), words.end(),
                           [&](const std::string& word) { return StartsWith(word, w); });
    });
}

// Here the search text is looked for as one piece, anywhere in the title or in a single keyword,
// even inside a word.
bool TitleMatches(const Topic& topic, std::string_view wanted) {
    if (Contains(topic.title, wanted)) return true;
    return std::any_of(topic.keywords.begin(), topic.keywords.end(),
                       [&](const std::string& k) { return Contains(k, wanted); });
}

std::vector<std::string> WordsOfTopic(const Topic& topic) {
    // The parts are joined with blanks so that the last word of one does not run into the first of
    // the next.
    std::string all = topic.title;
    for (const std::string& k : topic.keywords) all += " " + k;
    for (const Block& block : topic.blocks)
        for (const Span& span : block.spans) all += " " + span.text;
    return WordsOf(all);
}

}  // namespace

bool SameKeyword(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters from
    // `b` as `a` has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

// The pointer leads into `topics` and holds only while the document lives and that list is
// unchanged. Blanks around the keyword are ignored; null means no topic has it.
const Topic* Document::Find(std::string_view keyword) const {
    const std::string_view wanted = Trim(keyword);
    for (const Topic& topic : topics) {
        for (const std::string& k : topic.keywords) {
            if (SameKeyword(k, wanted)) return &topic;
        }
    }
    return nullptr;
}

std::vector<const Topic*> Document::Search(std::string_view text) const {
    const std::string_view wanted = Trim(text);
    const std::vector<std::string> words = WordsOf(wanted);
    std::vector<const Topic*> byTitle;
    std::vector<const Topic*> byText;
    // A topic is listed once: title or keyword matches come first, then those whose text holds the
    // words, each group in file order. The words are built anew from the topic on every search.
    for (const Topic& topic : topics) {
        if (TitleMatches(topic, wanted)) {
            byTitle.push_back(&topic);
        } else if (!words.empty() && HoldsWords(WordsOfTopic(topic), words)) {
            byText.push_back(&topic);
        }
    }
    byTitle.insert(byTitle.end(), byText.begin(), byText.end());
    return byTitle;
}

ParseResult ParseHelp(std::string_view utf8) {
    if (utf8.find('\0') != std::string_view::npos) {
        ParseResult result;
        result.error = {0, "the file holds binary data, not help text"};
        return result;
    }
    return Parser(utf8).Run();
}

// Expects one keyword per line and ignores blank lines. A missing keyword listed twice is returned
// twice, and the results are copies that do not depend on `wanted`.
std::vector<std::string> MissingKeywords(const Document& document, std::string_view wanted) {
    std::vector<std::string> missing;
    for (std::string_view line : SplitLines(wanted)) {
        const std::string_view keyword = Trim(line);
        if (!keyword.empty() && !document.Find(keyword)) missing.emplace_back(keyword);
    }
    return missing;
}

}  // namespace platform::help
