/*
 * Breaks a note into display lines in one forward pass, taking a line break first, then the
 * remaining text if it fits, then the last blank. The lines are views into the caller's text,
 * which must outlive them.
 */
#include "support/note_wrap.h"

namespace support {

namespace {

bool IsLineBreak(char c) {
    return c == '\n' || c == '\r';
}

}  // namespace

NoteLines WrapNoteText(std::string_view text) {
    NoteLines result;
    const auto width = static_cast<std::size_t>(kNoteLineWidth);
    std::size_t at = 0;
    // Text beyond the last permitted line is dropped without being flagged.
    while (at < text.size() && result.lines.size() < static_cast<std::size_t>(kNoteMaxLines)) {
        const std::string_view rest = text.substr(at);
        const std::size_t look = std::min(rest.size(), width);
        std::size_t end = 0;
        while (end < look && !IsLineBreak(rest[end])) ++end;
        // A break at once gives an empty line, but one at the very end adds none: "a\n" is one
        // line.
        if (end < look) {
            result.lines.push_back(rest.substr(0, end));
            // A CR LF pair is one line break.
            at += end + (rest.substr(end, 2) == "\r\n" ? 2 : 1);
            continue;
        }
        if (rest.size() <= width) {
            result.lines.push_back(rest);
            break;
        }
        // Forty characters without a break: end before the last blank up to the 41st character.
        const std::size_t blank = rest.substr(0, width + 1).find_last_of(' ');
        if (blank == std::string_view::npos) {
            result.unwrappable = true;
            break;
        }
        // A blank at index 40 still allows a full 40-character line, and the blank itself is
        // dropped.
        result.lines.push_back(rest.substr(0, blank));
        at += blank + 1;
    }
    return result;
}

int NoteLineCount(std::string_view text) {
    if (text.empty()) return 0;
    const NoteLines wrapped = WrapNoteText(text);
    if (wrapped.unwrappable) return -1;
    return static_cast<int>(wrapped.lines.size());
}

}  // namespace support
