/*
 * Edits a vector of lines and keeps one selected index on the same line while others come and go
 * around it. A sorted add only works out a position and hands over to the positional insert, which
 * shifts the selection. Edits that return a value below zero have changed nothing.
 */
#include "platform/controls/list_model.h"

#include <algorithm>
#include <cctype>

namespace platform::controls {

namespace {

// The cast comes before tolower, which is undefined for negative values other than EOF, and a char
// above 0x7F may be negative.
unsigned char Fold(char c) {
    return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
}

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Fold(x) < Fold(y); });
}

}  // namespace

int ListModel::Add(std::string text, bool sorted) {
    if (Count() >= kMaxLines) return kNoRoom;
    if (!sorted) {
        m_items.push_back(Item{std::move(text), 0});
        return Count() - 1;
    }
    // After every line that sorts the same, so equal lines keep the order they came in.
    const auto at = std::upper_bound(
        m_items.begin(), m_items.end(), text,
        [](const std::string& t, const Item& item) { return LessNoCase(t, item.text); });
    const int index = static_cast<int>(at - m_items.begin());
    return Insert(index, std::move(text));
}

int ListModel::Insert(int index, std::string text) {
    if (index == -1) index = Count();
    if (index < 0 || index > Count()) return kError;
    if (Count() >= kMaxLines) return kNoRoom;
    m_items.insert(m_items.begin() + index, Item{std::move(text), 0});
    if (m_selected >= index) ++m_selected;
    return index;
}

int ListModel::Remove(int index) {
    if (!Valid(index)) return kError;
    m_items.erase(m_items.begin() + index);
    if (m_selected == index) {
        m_selected = kNone;
    } else if (m_selected > index) {
        --m_selected;
    }
    return Count();
}

void ListModel::Clear() {
    m_items.clear();
    m_selected = kNone;
}

bool ListModel::Select(int index) {
    if (index == kNone) {
        m_selected = kNone;
        return true;
    }
    if (!Valid(index)) return false;
    m_selected = index;
    return true;
}

int ListModel::FindPrefix(char c, int from) const {
    const int n = Count();
    for (int step = 1; step <= n; ++step) {
        const int i = ((from + step) % n + n) % n;
        const std::string& t = Text(i);
        if (!t.empty() && Fold(t[0]) == Fold(c)) return i;
    }
    return kNone;
}

}  // namespace platform::controls
