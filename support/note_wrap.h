// The notify box's wrapping rule: lines of at most 40 characters, broken at a line break or at
// the last blank within the first 41 characters, at most 20 lines.
#pragma once

#include <string_view>
#include <vector>

namespace support {

inline constexpr int kNoteLineWidth = 40;
inline constexpr int kNoteMaxLines = 20;

struct NoteLines {
    std::vector<std::string_view> lines;
    bool unwrappable = false;  // a stretch of 40 characters without a blank or a line break
};
NoteLines WrapNoteText(std::string_view text);

// 0 for an empty text; -1 when the text cannot be wrapped; else its number of lines.
int NoteLineCount(std::string_view text);

}  // namespace support
