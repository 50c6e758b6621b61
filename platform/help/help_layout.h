// A topic laid out in lines for a given width: each word placed where it fits, links remembered
// with the rectangles of their words, so that a view can draw, scroll and hit-test them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/help/help_document.h"

namespace platform::help {

enum class TextStyle { Body, Title, Subheading };

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Piece {
    Box box;
    std::string text;
    TextStyle style = TextStyle::Body;
    int link = -1;  // index into Layout::links, or -1
};

struct LaidLink {
    std::string target;
    std::vector<int> pieces;  // indexes into Layout::pieces
};

struct Layout {
    std::vector<Piece> pieces;
    std::vector<LaidLink> links;
    std::vector<std::string> lines;  // each line's text, for reading the topic back
    int height = 0;
};

struct LayoutMetrics {
    // Width of `text` in `style`.
    std::function<int(TextStyle style, std::string_view text)> width;
    std::function<int(TextStyle style)> lineHeight;
    int margin = 8;
    int itemIndent = 16;
    int blockGap = 6;
};

Layout LayOut(const Topic& topic, int width, const LayoutMetrics& metrics);

}  // namespace platform::help
