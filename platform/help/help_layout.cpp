/*
 * Breaks a topic into positioned pieces of text for a given width, using only the measuring
 * functions it is handed. LayOut passes each block to one Writer, which cuts the spans into words
 * and places them from left to right, starting a new line when the next word would cross the right
 * margin. The Writer carries the pen position and the index of the line's first piece from call to
 * call, so blocks must come in reading order and Finish last, when the total height is known.
 */
#include "platform/help/help_layout.h"

#include <algorithm>

namespace platform::help {

namespace {

constexpr std::string_view kBullet = "\x95 ";  // Windows-1252 bullet

TextStyle StyleOf(BlockKind kind) {
    switch (kind) {
        case BlockKind::Title:
            return TextStyle::Title;
        case BlockKind::Subheading:
            return TextStyle::Subheading;
        default:
            return TextStyle::Body;
    }
}

// Words of a span, each with the blanks that follow it, so that joining them gives the text.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (std::size_t i = 0; i < text.size(); ++i) {
        word += text[i];
        // A word ends at the last blank of a run: "see  the list" gives "see  ", "the " and
        // "list". Blanks at the start of the text form a word of their own.
        const bool blank = text[i] == ' ';
        const bool nextIsWordStart = i + 1 < text.size() && text[i + 1] != ' ';
        if (blank && nextIsWordStart) {
            words.push_back(std::move(word));
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::string_view WithoutTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

class Writer {
  public:
    // Metrics and layout are held by reference and must outlive the Writer.
    Writer(int width, const LayoutMetrics& m, Layout& out)
        : m_width(width), m_m(m), m_out(out), m_y(m.margin) {}

    void Block(const help::Block& block) {
        const TextStyle style = StyleOf(block.kind);
        const int left = m_m.margin + (block.kind == BlockKind::Item ? m_m.itemIndent : 0);
        m_lineHeight = m_m.lineHeight(style);
        m_left = left;
        m_x = left;
        m_lineStart = m_out.pieces.size();
        if (block.kind == BlockKind::Item) {
            // The bullet hangs to the left of the text. Placing it moves the pen by its width,
            // which brings it exactly to `left`, where the wrapped lines of the item start too.
            const int bulletWidth = m_m.width(style, kBullet);
            Place(std::string(kBullet), style, -1, left - bulletWidth);
        }
        for (const Span& span : block.spans) {
            int link = -1;
            if (!span.link.empty()) {
                // The link gets its entry before its words are placed, because Place adds the
                // index of each piece to it.
                link = static_cast<int>(m_out.links.size());
                m_out.links.push_back(LaidLink{span.link, {}});
            }
            for (std::string& word : Words(span.text)) Word(std::move(word), style, link);
        }
        EndLine();
        m_y += m_m.blockGap;
    }

    void Finish() { m_out.height = m_y + m_m.margin; }

  private:
    void Word(std::string word, TextStyle style, int link) {
        const int right = m_width - m_m.margin;
        const int w = m_m.width(style, WithoutTrailingBlanks(word));
        // Trailing blanks may hang over the margin, so they are not measured. A word already at
        // the line's start is not wrapped, since a new line would offer no more room.
        if (m_x + w > right && m_x > m_left) {
            EndLine();
            m_x = m_left;
            // A lone blank that moved to a new line is dropped, or the line would start indented.
            if (word == " ") return;
        }
        // A word wider than the whole line is broken where it reaches the edge.
        while (m_m.width(style, WithoutTrailingBlanks(word)) > right - m_x && word.size() > 1) {
            // At least one character is taken each time, so the loop ends even when the column is
            // narrower than a single character.
            std::size_t fit = 1;
            while (fit < word.size() && m_x + m_m.width(style, word.substr(0, fit + 1)) <= right)
                ++fit;
            Place(word.substr(0, fit), style, link, m_x);
            word.erase(0, fit);
            EndLine();
            m_x = m_left;
        }
        Place(std::move(word), style, link, m_x);
    }

    // The box ends at the last visible character, while the pen moves by the full width including
    // blanks. Links thus don't reach into the gap after their last word.
    void Place(std::string text, TextStyle style, int link, int x) {
        const int w = m_m.width(style, text);
        Piece piece;
        piece.box =
            Box{x, m_y, x + m_m.width(style, WithoutTrailingBlanks(text)), m_y + m_lineHeight};
        piece.style = style;
        piece.link = link;
        piece.text = std::move(text);
        // The piece is added just below, so the current size is its index.
        if (link >= 0)
            m_out.links[static_cast<std::size_t>(link)].pieces.push_back(
                static_cast<int>(m_out.pieces.size()));
        m_out.pieces.push_back(std::move(piece));
        m_x = x + w;
    }

    // Without pieces since the last line it adds neither text nor height, so a block with no text
    // takes up only the block gap.
    void EndLine() {
        std::string line;
        for (std::size_t i = m_lineStart; i < m_out.pieces.size(); ++i)
            line += m_out.pieces[i].text;
        if (m_out.pieces.size() > m_lineStart) {
            m_out.lines.emplace_back(WithoutTrailingBlanks(line));
            m_y += m_lineHeight;
        }
        m_lineStart = m_out.pieces.size();
    }

    int m_width;
    const LayoutMetrics& m_m;
    Layout& m_out;
    int m_y;
    int m_left = 0;
    int m_x = 0;
    int m_lineHeight = 0;
    std::size_t m_lineStart = 0;
};

}  // namespace

// The width is raised to leave at least one unit between the margins: with margins of 8 it is
// never below 17.
Layout LayOut(const Topic& topic, int width, const LayoutMetrics& metrics) {
    Layout layout;
    Writer writer(std::max(width, 2 * metrics.margin + 1), metrics, layout);
    for (const Block& block : topic.blocks) writer.Block(block);
    writer.Finish();
    return layout;
}

}  // namespace platform::help
