// DrawText: lines, word breaks, mnemonic prefixes, alignment in a rectangle, clipping.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/text.h"

using namespace platform::gdi;

namespace {

constexpr char kPrefix = '&';
constexpr int kTabColumns = 8;

// Text ready to draw, and the byte index in it of the letter to underline, npos for none.
struct Line {
    std::string text;
    std::size_t underlined = std::string::npos;
};

// "&x" underlines x, "&&" is a literal "&", a lone "&" at the end disappears.
Line StripPrefixes(std::string_view text) {
    Line line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kPrefix && i + 1 < text.size()) {
            ++i;
            // Only the first mnemonic counts. In "Save &As" five characters are already out when
            // the prefix is met, so index 5, the "A", is underlined.
            if (text[i] != kPrefix && line.underlined == std::string::npos) {
                line.underlined = line.text.size();
            }
        } else if (text[i] == kPrefix) {
            continue;
        }
        line.text += text[i];
    }
    return line;
}

// Tab stops are counted in characters, not pixels: "ab" and a tab give six blanks, a tab at column
// 8 gives eight.
std::string ExpandTabs(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\t') {
            out.append(kTabColumns - out.size() % kTabColumns, ' ');
        } else {
            out += c;
        }
    }
    return out;
}

// "\r\n" is one break, a lone "\r" or "\n" is one too. Empty text gives one empty line, and a
// break at the end adds an empty line after it. The views point into the caller's text.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// Breaks a line at blanks so that each piece fits `width`; a word wider than that stays whole.
void Wrap(const RealFont& font, const Line& line, int width, std::vector<Line>& out) {
    std::size_t start = 0;
    const std::string& t = line.text;
    while (true) {
        std::size_t end = start;
        std::size_t lastFit = std::string::npos;
        while (end < t.size()) {
            std::size_t wordEnd = t.find(' ', end);
            if (wordEnd == std::string::npos) wordEnd = t.size();
            // Breaks only once an earlier word has fitted. With room for ten equal characters,
            // "hello big world" yields "hello big" and then "world".
            if (RunWidth(font, std::string_view(t).substr(start, wordEnd - start)) > width &&
                lastFit != std::string::npos) {
                break;
            }
            lastFit = wordEnd;
            end = wordEnd == t.size() ? wordEnd : wordEnd + 1;
        }
        // Reached without a fit only for an empty line, which still yields one empty piece and so
        // keeps its height.
        if (lastFit == std::string::npos) lastFit = t.size();
        Line piece;
        piece.text = t.substr(start, lastFit - start);
        // The index is made relative to the piece: 10 in a piece that starts at 10 becomes 0. npos
        // fails the second test and stays npos.
        if (line.underlined >= start && line.underlined < lastFit) {
            piece.underlined = line.underlined - start;
        }
        out.push_back(std::move(piece));
        start = lastFit;
        while (start < t.size() && t[start] == ' ') ++start;
        if (start >= t.size()) break;
    }
}

}  // namespace

int DrawText(HDC hdc, LPCSTR text, int length, RECT* rect, UINT format) {
    Dc* dc = FindDc(hdc);
    if (!dc || !rect) return 0;
    // Null text counts as empty, and a negative length means the text ends at its NUL.
    const std::string_view all(text ? text : "", !text        ? 0
                                                 : length < 0 ? std::strlen(text)
                                                              : length);
    const RealFont& font = SelectedFont(*dc);
    const int lineHeight = font.metrics.tmHeight + font.metrics.tmExternalLeading;
    const bool single = format & DT_SINGLELINE;

    std::vector<Line> lines;
    std::string shown;  // what a person reads: the prefixes gone
    const std::vector<std::string_view> pieces =
        single ? std::vector<std::string_view>{all} : SplitLines(all);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        // Tabs are expanded before the prefixes go, so a "&" ahead of a tab still takes up a
        // column.
        std::string expanded = (format & DT_EXPANDTABS) ? ExpandTabs(piece) : std::string(piece);
        Line line = (format & DT_NOPREFIX) ? Line{expanded} : StripPrefixes(expanded);
        if (i > 0) shown += '\n';
        shown += line.text;
        // DT_SINGLELINE overrides word breaking.
        if ((format & DT_WORDBREAK) && !single) {
            Wrap(font, line, rect->right - rect->left, lines);
        } else {
            lines.push_back(std::move(line));
        }
    }

    const int height = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, RunWidth(font, line.text));
    // Measures only: the right and bottom edges are moved to fit the text, and nothing is drawn or
    // recorded.
    if (format & DT_CALCRECT) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }

    int y = rect->top;
    // A 16-pixel line in a rectangle from 10 to 40 starts at 10 + (30 - 16) / 2 = 17. DT_BOTTOM,
    // tested next, wins if both are given.
    if (single && (format & DT_VCENTER))
        y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    if (single && (format & DT_BOTTOM)) y = rect->bottom - lineHeight;
    const int offset = y - rect->top;

    cairo_t* cr = DrawingContext(*dc);
    // The clip narrows whatever clip the DC already has, so it sits between a save and a restore.
    if (cr && !(format & DT_NOCLIP)) {
        cairo_save(cr);
        cairo_rectangle(cr, rect->left, rect->top, std::max(0, rect->right - rect->left),
                        std::max(0, rect->bottom - rect->top));
        cairo_clip(cr);
    }
    for (const Line& line : lines) {
        const int width = RunWidth(font, line.text);
        int x = rect->left;
        if (format & DT_CENTER) x = rect->left + (rect->right - rect->left - width) / 2;
        // Right alignment is tested last and wins over centring.
        if (format & DT_RIGHT) x = rect->right - width;
        if (!line.text.empty()) DrawRun(*dc, x, y, line.text, line.underlined);
        y += lineHeight;
    }
    if (cr && !(format & DT_NOCLIP)) {
        cairo_restore(cr);
        dc->crFont = nullptr;  // the restore took back the font the runs set
    }
    // One item per call, however many lines were drawn, with the breaks that wrapping added left
    // out.
    if (!all.empty()) Record(*dc, DrawnItem::Kind::Text, shown, dc->textColor);
    // A vertically placed line returns the distance from the rectangle's top to the text's bottom:
    // 7 + 16 = 23 in the case above.
    return (format & (DT_VCENTER | DT_BOTTOM)) && single ? offset + height : height;
}
