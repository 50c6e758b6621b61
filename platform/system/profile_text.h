// The text of a profile file: [section] headers, key=value lines, comments and anything else,
// kept line by line, so a change rewrites only the lines it touches and keeps the rest in order.
// Section and key names compare without regard to letter case. Texts are Windows-1252 bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::system {

// Letter case folded over Windows-1252, so accented capitals match their small letters too.
bool EqualsNoCase(std::string_view a, std::string_view b);

class ProfileText {
  public:
    static ProfileText Parse(std::string_view bytes);
    // Lines end as the file's first line did (CR LF or LF); a new file uses LF.
    std::string Serialize() const;

    // The value of the first `key` in the first section named `section`, without the blanks
    // around it and without one pair of matching quotes around the whole of it.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    std::vector<std::string> Keys(std::string_view section) const;
    std::vector<std::string> Sections() const;

    // Each returns whether the text changed.
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

  private:
    struct Range {
        std::size_t header = 0;
        std::size_t begin = 0;  // first line after the header
        std::size_t end = 0;    // the next header, or the end
    };
    std::optional<Range> Find(std::string_view section, std::size_t from = 0) const;
    std::optional<std::size_t> FindKey(const Range& range, std::string_view key) const;

    std::vector<std::string> lines_;
    std::string lineEnd_ = "\n";
};

}  // namespace platform::system
