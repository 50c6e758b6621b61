// The profile reader and writer. The input is an operation, a section, a key and a value (each
// ended by a zero byte) and then the file as found. A write that succeeds reads back what was
// written (as reading gives values: without blanks at their ends and one pair of quotes around
// them), and every other key keeps the value it had.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_dir.h"
#include "platform/system/profile_text.h"
#include "platform/win.h"

namespace {

using platform::system::EqualsNoCase;
using platform::system::ProfileText;

struct Entry {
    std::string section, key, value;
};

// Every key the text reads, once per name, with its value.
std::vector<Entry> Meaning(const ProfileText& text) {
    std::vector<Entry> all;
    for (const auto& section : text.Sections()) {
        for (const auto& key : text.Keys(section)) {
            bool seen = false;
            for (const auto& e : all) {
                seen = seen || (EqualsNoCase(e.section, section) && EqualsNoCase(e.key, key));
            }
            if (!seen) all.push_back({section, key, text.Value(section, key).value_or("?")});
        }
    }
    return all;
}

// A name as reading gives it back: without blanks at its ends.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A value as reading gives it back: trimmed, and without one pair of quotes around it.
std::string AsRead(std::string_view value) {
    value = Trimmed(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

std::string_view Next(std::string_view& rest) {
    const auto end = rest.find('\0');
    const std::string_view part = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return part;
}

ProfileText ReadBack(const std::string& path) {
    std::array<char, 4096> chunk{};
    std::string bytes;
    const HFILE f = _lopen(path.c_str(), OF_READ);
    if (f == HFILE_ERROR) return ProfileText::Parse("");
    for (UINT got = 0; (got = _lread(f, chunk.data(), chunk.size())) != 0 && got != HFILE_IO_ERROR;)
        bytes.append(chunk.data(), got);
    _lclose(f);
    return ProfileText::Parse(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int operation = data[0] % 3;  // 0 set a value, 1 delete a key, 2 delete a section
    const std::string section(Next(rest));
    const std::string key(Next(rest));
    const std::string value(Next(rest));
    const std::string path = fuzz::ScratchDir() + "vog.ini";
    fuzz::WriteFile(path, rest);
    const auto before = Meaning(ProfileText::Parse(rest));

    const char* keyArg = operation == 2 ? nullptr : key.c_str();
    const char* valueArg = operation == 0 ? value.c_str() : nullptr;
    if (!WritePrivateProfileString(section.c_str(), keyArg, valueArg, path.c_str())) return 0;

    const ProfileText after = ReadBack(path);
    std::vector<char> buffer(size + 16);
    const DWORD n = GetPrivateProfileString(section.c_str(), key.c_str(), "\x01", buffer.data(),
                                            static_cast<DWORD>(buffer.size()), path.c_str());
    const std::string read(buffer.data(), n);
    if (operation == 0) {
        fuzz::Check(read == AsRead(value), "a written value reads back");
    } else if (operation == 1 || !key.empty()) {
        fuzz::Check(read == "\x01", "a deleted key reads its default");
    }
    const auto touched = [&](const Entry& e) {
        return EqualsNoCase(e.section, Trimmed(section)) &&
               (operation == 2 || EqualsNoCase(e.key, Trimmed(key)));
    };
    const auto afterMeaning = Meaning(after);
    for (const Entry& e : before) {
        if (touched(e)) continue;
        bool kept = false;
        for (const Entry& a : afterMeaning) {
            kept = kept || (EqualsNoCase(a.section, e.section) && EqualsNoCase(a.key, e.key) &&
                            a.value == e.value);
        }
        fuzz::Check(kept, "every other key keeps its value");
    }
    fuzz::Check(afterMeaning.size() + 1 >= before.size() || operation == 2,
                "one write removes at most one key");
    return 0;
}
