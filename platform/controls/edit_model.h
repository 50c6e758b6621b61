// The text of a single-line edit field and the editing steps on it, without any window: the
// caret, the selection, and the character limit.
#pragma once

#include <cstddef>
#include <string>

namespace platform::controls {

class EditModel {
  public:
    static constexpr std::size_t kNoLimit = 32767;

    const std::string& Text() const { return m_text; }
    std::size_t Caret() const { return m_caret; }
    std::size_t SelectionStart() const { return m_caret < m_anchor ? m_caret : m_anchor; }
    std::size_t SelectionEnd() const { return m_caret < m_anchor ? m_anchor : m_caret; }
    bool HasSelection() const { return m_caret != m_anchor; }
    std::size_t Limit() const { return m_limit; }

    // Replaces the whole text; a program's text is never cut by the limit. The caret goes to
    // the start.
    void SetText(std::string text);
    // 0 means no limit beyond the field's own 32767 characters.
    void SetLimit(std::size_t limit);
    // Types one character over the selection; false when the limit refuses it.
    bool Type(char c);
    // Backspace and Delete; false when there was nothing to remove.
    bool Backspace();
    bool Delete();
    void Left(bool extend);
    void Right(bool extend);
    void Home(bool extend);
    void End(bool extend);
    // Selects [start, end); an end past the text selects to its end.
    void Select(std::size_t start, std::size_t end);
    void SelectAll() { Select(0, m_text.size()); }
    void PutCaret(std::size_t position);

  private:
    void Move(std::size_t position, bool extend);
    void EraseSelection();

    std::string m_text;
    std::size_t m_caret = 0;
    std::size_t m_anchor = 0;
    std::size_t m_limit = kNoLimit;
};

// Windows-1252 upper case of one character (for ES_UPPERCASE fields).
char UpperCase1252(char c);

}  // namespace platform::controls
