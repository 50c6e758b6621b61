/*
 * Holds the text of a single-line field as bytes, with the caret and the anchor as offsets into
 * it; the selection is whatever lies between the two, in either order. Plain caret movements end
 * in Move, and removals of a selection in EraseSelection, so both offsets stay within the text.
 * Callers learn from the bool results whether an edit took place. The case mapping at the end is
 * independent of the model.
 */
#include "platform/controls/edit_model.h"

#include <algorithm>

namespace platform::controls {

void EditModel::SetText(std::string text) {
    m_text = std::move(text);
    m_caret = m_anchor = 0;
}

void EditModel::SetLimit(std::size_t limit) {
    m_limit = (limit == 0 || limit > kNoLimit) ? kNoLimit : limit;
}

bool EditModel::Type(char c) {
    // The room is checked before anything is erased, so a refused character leaves the selection
    // intact. With limit 5, text "abcde" and two characters selected, 3 are kept and 3 + 1 fits.
    const std::size_t kept = m_text.size() - (SelectionEnd() - SelectionStart());
    if (kept + 1 > m_limit) return false;
    EraseSelection();
    m_text.insert(m_caret, 1, c);
    m_anchor = ++m_caret;
    return true;
}

bool EditModel::Backspace() {
    if (HasSelection()) {
        EraseSelection();
        return true;
    }
    if (m_caret == 0) return false;
    m_text.erase(--m_caret, 1);
    m_anchor = m_caret;
    return true;
}

bool EditModel::Delete() {
    if (HasSelection()) {
        EraseSelection();
        return true;
    }
    if (m_caret >= m_text.size()) return false;
    m_text.erase(m_caret, 1);
    return true;
}

void EditModel::Left(bool extend) {
    // Without extending, an arrow key only collapses the selection to its near edge; it does not
    // step further.
    if (!extend && HasSelection()) {
        Move(SelectionStart(), false);
        return;
    }
    Move(m_caret > 0 ? m_caret - 1 : 0, extend);
}

void EditModel::Right(bool extend) {
    if (!extend && HasSelection()) {
        Move(SelectionEnd(), false);
        return;
    }
    Move(std::min(m_caret + 1, m_text.size()), extend);
}

void EditModel::Home(bool extend) {
    Move(0, extend);
}

void EditModel::End(bool extend) {
    Move(m_text.size(), extend);
}

void EditModel::Select(std::size_t start, std::size_t end) {
    m_anchor = std::min(start, m_text.size());
    m_caret = std::min(end, m_text.size());
}

void EditModel::PutCaret(std::size_t position) {
    Move(std::min(position, m_text.size()), false);
}

void EditModel::Move(std::size_t position, bool extend) {
    m_caret = position;
    if (!extend) m_anchor = position;
}

void EditModel::EraseSelection() {
    const std::size_t start = SelectionStart();
    m_text.erase(start, SelectionEnd() - start);
    m_caret = m_anchor = start;
}

char UpperCase1252(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 0x20);
    // Latin-1 letters: à..þ less ÷; the few letters of 0x80-0x9F; ÿ.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 0x20);
    switch (u) {
        case 0x9A:
            return static_cast<char>(0x8A);  // š
        case 0x9C:
            return static_cast<char>(0x8C);  // œ
        case 0x9E:
            return static_cast<char>(0x8E);  // ž
        // Subtracting 0x20 here would give 0xDF, which is ß, so ÿ needs its own case.
        case 0xFF:
            return static_cast<char>(0x9F);  // ÿ
        default:
            return c;
    }
}

}  // namespace platform::controls
