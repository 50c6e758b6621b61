// The lines of a list box and their item data, without any window: appending, sorted and
// positional insertion, deletion, the selection, and the 16-bit cap on the number of lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::controls {

class ListModel {
  public:
    // Lines are numbered with 16-bit signed indexes.
    static constexpr int kMaxLines = 32767;
    static constexpr int kNone = -1;
    static constexpr int kError = -1;   // a bad index
    static constexpr int kNoRoom = -2;  // the box is full

    int Count() const { return static_cast<int>(m_items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }

    // Each returns the new line's index, or kNoRoom / kError.
    int Add(std::string text, bool sorted);
    int Insert(int index, std::string text);  // index -1 appends
    // Returns the number of lines left, or kError.
    int Remove(int index);
    void Clear();

    const std::string& Text(int index) const {
        return m_items[static_cast<std::size_t>(index)].text;
    }
    std::intptr_t Data(int index) const { return m_items[static_cast<std::size_t>(index)].data; }
    void SetData(int index, std::intptr_t data) {
        m_items[static_cast<std::size_t>(index)].data = data;
    }

    int Selected() const { return m_selected; }
    // Selects a line, or none with kNone; false for any other bad index (the selection is kept).
    bool Select(int index);
    // The first line after `from` (wrapping around) whose text starts with `c`, case-blind.
    int FindPrefix(char c, int from) const;

  private:
    struct Item {
        std::string text;
        std::intptr_t data = 0;
    };
    std::vector<Item> m_items;
    int m_selected = kNone;
};

}  // namespace platform::controls
