// The profile calls. Every call sees the file as it is now (another program may change it), through
// the process's kept copy of its text, which is checked against the file at each call; a write
// changes only the lines it must, replaces the file atomically and drops the kept copy.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/locale_intl.h"
#include "platform/system/printers.h"
#include "platform/system/profile_file.h"
#include "platform/win.h"

namespace platform::system {
namespace {

constexpr std::string_view kIntl = "intl";
constexpr std::string_view kWindows = "windows";
constexpr std::string_view kDevice = "device";

// WIN.INI's printer when none is named: the CUPS default destination, when there is one.
std::optional<std::string> DefaultDevice() {
    const auto dest = printers::DefaultDestination();
    if (!dest) return std::nullopt;
    return *dest + ",cups," + *dest;
}

// The value of a key, with WIN.INI's [intl] keys falling back to the locale and its printer (no
// device key, or an empty one) to CUPS's default destination.
std::optional<std::string> Lookup(const std::string& path, const ProfileText& text,
                                  std::string_view section, std::string_view key) {
    const bool isPrinter =
        IsWinIni(path) && EqualsNoCase(section, kWindows) && EqualsNoCase(key, kDevice);
    if (auto value = text.Value(section, key); value && !(isPrinter && value->empty())) {
        return value;
    }
    if (!IsWinIni(path)) return std::nullopt;
    if (EqualsNoCase(section, kIntl)) return intl::LocaleValue(key);
    if (isPrinter) return DefaultDevice();
    return std::nullopt;
}

// What a file that cannot be read holds for a reader.
const ProfileText& NoText() {
    static const ProfileText empty;
    return empty;
}

DWORD CopyText(std::string_view text, LPSTR buffer, DWORD size) {
    const std::size_t length = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<DWORD>(length);
}

// Names each followed by a zero, and one more zero at the end. When they do not fit, the list is
// cut and still ends in two zeros, and the result is size - 2.
DWORD CopyList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
    std::string all;
    for (const auto& name : names) {
        all += name;
        all.push_back('\0');
    }
    if (all.size() + 1 <= size) {
        std::memcpy(buffer, all.data(), all.size());
        buffer[all.size()] = '\0';
        return static_cast<DWORD>(all.empty() ? 0 : all.size());
    }
    if (size < 2) {
        buffer[0] = '\0';
        return 0;
    }
    std::memcpy(buffer, all.data(), size - 2);
    buffer[size - 2] = '\0';
    buffer[size - 1] = '\0';
    return size - 2;
}

// A number as the profile reads one: an optional sign and the digits that follow; no digits is 0.
UINT ParseInt(std::string_view text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
    std::int64_t value = 0;
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(value * 10 + (text[i] - '0'), kLimit + 1);
    }
    if (negative) value = -value;
    value = std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), kLimit);
    return static_cast<UINT>(static_cast<std::int32_t>(value));
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Names and values that would read back as something else are refused rather than written:
// a line break would start a new line, "=" would end the key, "]" the section name, and a key
// starting with "[" or ";" would read as a section or a comment.
bool Writable(LPCSTR section, LPCSTR key, LPCSTR value) {
    const std::string_view s = section;
    if (HasLineBreak(s) || s.find(']') != std::string_view::npos) return false;
    if (key != nullptr) {
        std::string_view k = key;
        if (HasLineBreak(k) || k.find('=') != std::string_view::npos) return false;
        // The key as a reader sees it, without the blanks before it.
        k.remove_prefix(std::min(k.find_first_not_of(" \t"), k.size()));
        if (!k.empty() && (k.front() == '[' || k.front() == ';')) return false;
    }
    return value == nullptr || !HasLineBreak(value);
}

}  // namespace
}  // namespace platform::system

DWORD GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size,
                              LPCSTR file) {
    using namespace platform::system;
    if (buffer == nullptr || size == 0) return 0;
    const std::string path = ProfilePath(file);
    const auto kept = CachedProfile(path);
    const ProfileText& text = kept ? *kept : NoText();
    if (section == nullptr) return CopyList(text.Sections(), buffer, size);
    if (key == nullptr) return CopyList(text.Keys(section), buffer, size);
    const auto value = Lookup(path, text, section, key);
    return CopyText(value ? std::string_view(*value) : std::string_view(def != nullptr ? def : ""),
                    buffer, size);
}

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def, LPCSTR file) {
    using namespace platform::system;
    if (section == nullptr || key == nullptr) return static_cast<UINT>(def);
    const std::string path = ProfilePath(file);
    const auto kept = CachedProfile(path);
    const auto value = Lookup(path, kept ? *kept : NoText(), section, key);
    return value ? ParseInt(*value) : static_cast<UINT>(def);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    using namespace platform::system;
    // With everything null the call only asks for a flush; nothing is held back to flush.
    if (section == nullptr) return key == nullptr && value == nullptr ? TRUE : FALSE;
    if (!Writable(section, key, value)) return FALSE;
    const std::string path = ProfilePath(file);
    const auto kept = CachedProfile(path);
    if (!kept) return FALSE;
    ProfileText text = *kept;
    bool changed = false;
    if (key == nullptr) {
        changed = text.DeleteSection(section);
    } else if (value == nullptr) {
        changed = text.DeleteKey(section, key);
    } else {
        changed = text.SetValue(section, key, value);
    }
    if (!changed) return TRUE;
    const bool replaced = ReplaceFile(path, text.Serialize());
    ForgetProfile(path);
    return replaced ? TRUE : FALSE;
}

DWORD GetProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size) {
    return GetPrivateProfileString(section, key, def, buffer, size, nullptr);
}

UINT GetProfileInt(LPCSTR section, LPCSTR key, int def) {
    return GetPrivateProfileInt(section, key, def, nullptr);
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WritePrivateProfileString(section, key, value, nullptr);
}
