#include "platform/system/profile_text.h"

#include <cstddef>

namespace platform::system {
namespace {

// A carriage return is a blank too: one left over from a line end must not give a name or a value
// a meaning that the next rewrite (which ends lines afresh) would take away.
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

unsigned char Fold(unsigned char c) {
    constexpr unsigned char kCaseOffset = 0x20;
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + kCaseOffset);
    // Latin capitals À..Þ except the multiplication sign.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + kCaseOffset);
    switch (c) {
        case 0x8A:
            return 0x9A;  // Š
        case 0x8C:
            return 0x9C;  // Œ
        case 0x8E:
            return 0x9E;  // Ž
        case 0x9F:
            return 0xFF;  // Ÿ
        default:
            return c;
    }
}

// The name of a "[name]" line, blanks trimmed; a missing "]" closes at the end of the line.
std::optional<std::string_view> SectionOf(std::string_view line) {
    const std::string_view text = Trim(line);
    if (text.empty() || text.front() != '[') return std::nullopt;
    const std::string_view inner = text.substr(1);
    return Trim(inner.substr(0, inner.find(']')));
}

bool IsComment(std::string_view text) {
    return text.front() == ';';
}

// The key of a "key=value" line; a line without "=" is a key with an empty value.
std::optional<std::string_view> KeyOf(std::string_view line) {
    const std::string_view text = Trim(line);
    if (text.empty() || IsComment(text) || SectionOf(text)) return std::nullopt;
    return Trim(text.substr(0, text.find('=')));
}

std::string ValueOf(std::string_view line) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    std::string_view value = Trim(line.substr(equals + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

bool IsBlank(std::string_view line) {
    return Trim(line).empty();
}

std::string KeyLine(std::string_view key, std::string_view value) {
    std::string line(key);
    line += '=';
    line += value;
    return line;
}
}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

ProfileText ProfileText::Parse(std::string_view bytes) {
    ProfileText text;
    const auto firstEnd = bytes.find('\n');
    if (firstEnd != std::string_view::npos && firstEnd > 0 && bytes[firstEnd - 1] == '\r') {
        text.lineEnd_ = "\r\n";
    }
    std::size_t start = 0;
    while (start < bytes.size()) {
        auto end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        text.lines_.emplace_back(line);
        start = end + 1;
    }
    return text;
}

std::string ProfileText::Serialize() const {
    std::string out;
    for (const auto& line : lines_) {
        out += line;
        out += lineEnd_;
    }
    return out;
}

std::optional<ProfileText::Range> ProfileText::Find(std::string_view section,
                                                    std::size_t from) const {
    for (std::size_t i = from; i < lines_.size(); ++i) {
        const auto name = SectionOf(lines_[i]);
        // Names are asked as the file would give them back: without blanks at their ends.
        if (!name || !EqualsNoCase(*name, Trim(section))) continue;
        Range range{i, i + 1, i + 1};
        while (range.end < lines_.size() && !SectionOf(lines_[range.end])) ++range.end;
        return range;
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileText::FindKey(const Range& range, std::string_view key) const {
    for (std::size_t i = range.begin; i < range.end; ++i) {
        const auto name = KeyOf(lines_[i]);
        if (name && EqualsNoCase(*name, Trim(key))) return i;
    }
    return std::nullopt;
}

std::optional<std::string> ProfileText::Value(std::string_view section,
                                              std::string_view key) const {
    const auto range = Find(section);
    if (!range) return std::nullopt;
    const auto line = FindKey(*range, key);
    if (!line) return std::nullopt;
    return ValueOf(lines_[*line]);
}

std::vector<std::string> ProfileText::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    const auto range = Find(section);
    if (!range) return keys;
    for (std::size_t i = range->begin; i < range->end; ++i) {
        if (const auto name = KeyOf(lines_[i])) keys.emplace_back(*name);
    }
    return keys;
}

std::vector<std::string> ProfileText::Sections() const {
    std::vector<std::string> sections;
    for (const auto& line : lines_) {
        if (const auto name = SectionOf(line)) sections.emplace_back(*name);
    }
    return sections;
}

bool ProfileText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    const auto range = Find(section);
    if (!range) {
        if (!lines_.empty() && !IsBlank(lines_.back())) lines_.emplace_back();
        std::string header;
        header.reserve(section.size() + 2);
        header.append("[").append(section).append("]");
        lines_.push_back(std::move(header));
        lines_.push_back(KeyLine(key, value));
        return true;
    }
    if (const auto line = FindKey(*range, key)) {
        // The key keeps the spelling the file gave it.
        std::string replacement = KeyLine(*KeyOf(lines_[*line]), value);
        if (replacement == lines_[*line]) return false;
        lines_[*line] = std::move(replacement);
        return true;
    }
    // A new key goes after the section's last line that is not blank, so the blank lines that
    // part it from the next section stay where they are.
    std::size_t at = range->end;
    while (at > range->begin && IsBlank(lines_[at - 1])) --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), KeyLine(key, value));
    return true;
}

bool ProfileText::DeleteKey(std::string_view section, std::string_view key) {
    auto range = Find(section);
    if (!range) return false;
    bool changed = false;
    while (const auto line = FindKey(*range, key)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
        --range->end;
        changed = true;
    }
    return changed;
}

bool ProfileText::DeleteSection(std::string_view section) {
    bool changed = false;
    while (const auto range = Find(section)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(range->header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
        changed = true;
    }
    return changed;
}

}  // namespace platform::system
