/*
 * Splits text in one left-to-right pass, gathering characters into the current word and storing it
 * at a blank or at the end. Pieces that touch join, quoted or not: a'b c'd gives the single word
 * ab cd.
 */
#include "platform/system/word_split.h"

namespace platform::system {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

bool EscapableInDoubleQuotes(char c) {
    return c == '$' || c == '`' || c == '"' || c == '\\' || c == '\n';
}

}  // namespace

std::optional<std::vector<std::string>> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    // Kept apart from whether word is empty, so that '' still yields an empty argument.
    bool inWord = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsBlank(c)) {
            if (inWord) words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before reuse.
            word.clear();
            inWord = false;
            continue;
        }
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;  // a line continuation: no character, and no word by itself
            continue;
        }
        inWord = true;
        if (c == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            word.append(text.substr(i + 1, end - i - 1));
            // Rests on the closing quote; the outer ++i then steps past it.
            i = end;
        } else if (c == '"') {
            for (++i;; ++i) {
                if (i >= text.size()) return std::nullopt;
                if (text[i] == '"') break;
                if (text[i] == '\\' && i + 1 < text.size() &&
                    EscapableInDoubleQuotes(text[i + 1])) {
                    ++i;
                    // The inner ++i still runs, so backslash and newline both vanish while the
                    // quote stays open.
                    if (text[i] == '\n') continue;
                }
                word += text[i];
            }
        } else if (c == '\\') {
            if (i + 1 < text.size()) word += text[++i];
        } else {
            word += c;
        }
    }
    if (inWord) words.push_back(std::move(word));
    return words;
}

}  // namespace platform::system
