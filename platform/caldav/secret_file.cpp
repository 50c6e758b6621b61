/*
 * Keeps passwords in one small text file that is read whole and, when something changes, replaced
 * whole. Store, Forget and Lookup each begin with Read, which turns down a file it does not accept
 * before a byte is used. Lines then cuts the text up and Parse turns a line into an entry that is
 * compared by its unescaped URL and user. The two writers build the new text from the old lines,
 * so a line Parse cannot take apart is carried over as it stands. Nothing is remembered between
 * calls.
 */
#include "platform/caldav/secret_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/system/file_replace.h"
#include "platform/system/unique_fd.h"

namespace platform::caldav::secret_file {

namespace {

constexpr char kHeader[] = "# Vog CalDAV passwords: URL, user, password, tab-separated";
// A password file larger than this is not one of ours.
constexpr off_t kMostBytes = 1 << 20;
// Covers the group as well as all others: mode 0640 & 077 leaves 040 and is refused, 0600 leaves 0
// and passes.
constexpr mode_t kOthersBits = 077;

Outcome Failure(std::string message) {
    Outcome outcome;
    outcome.status = Status::ServerError;
    outcome.message = std::move(message);
    return outcome;
}

struct Entry {
    std::string url;
    std::string user;
    std::string password;
};

// A line of the file taken apart, or nothing when it is no entry (a comment, a line of another
// form, which is kept as it is).
std::optional<Entry> Parse(std::string_view line) {
    if (line.empty() || line.front() == '#') return std::nullopt;
    const auto first = line.find('\t');
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = line.find('\t', first + 1);
    // Exactly two tabs make an entry. Escaped leaves no raw tab inside a field, so a third one
    // means a line of another form.
    if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos)
        return std::nullopt;
    auto url = Unescaped(line.substr(0, first));
    auto user = Unescaped(line.substr(first + 1, second - first - 1));
    auto password = Unescaped(line.substr(second + 1));
    // One bad escape in any field makes the whole line no entry: Lookup passes over it, and the
    // writers keep it.
    if (!url || !user || !password) return std::nullopt;
    return Entry{std::move(*url), std::move(*user), std::move(*password)};
}

// The views point into `text`, whose bytes must outlive them. A closing newline adds no empty last
// line ("a\nb\n" gives a and b), but an empty line in the middle is kept, so a rewrite preserves
// it.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string ModeText(mode_t mode) {
    // The mask leaves at most four octal digits, which fit the buffer with their terminator:
    // 0100644 becomes "0644".
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "%04o", static_cast<unsigned>(mode & 07777));
    return text.data();
}

// The file's bytes; nothing when it is not there (`*whyNot` empty) or may not be used.
std::optional<std::string> Read(const std::string& path, std::string* whyNot) {
    whyNot->clear();
    // O_NOFOLLOW makes a link as the last path component fail with ELOOP. The checks below use the
    // open descriptor, so they speak of the very file that is read, even if the path is changed
    // meanwhile.
    system::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!fd.Valid()) {
        // The one failure that leaves `*whyNot` empty. Store relies on this to tell a file not
        // made yet from one it must not touch.
        if (errno == ENOENT) return std::nullopt;
        if (errno == ELOOP) {
            *whyNot = path + " is a symbolic link: not used";
        } else {
            *whyNot = path + " cannot be read: " + std::strerror(errno);
        }
        return std::nullopt;
    }
    struct stat info {};
    if (fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        *whyNot = path + " is not a file: not used";
        return std::nullopt;
    }
    if (info.st_uid != geteuid()) {
        *whyNot = path + " belongs to another user: not used";
        return std::nullopt;
    }
    if ((info.st_mode & kOthersBits) != 0) {
        *whyNot = path + " can be read by others (mode " + ModeText(info.st_mode) +
                  "): not used; make it private with chmod 600";
        return std::nullopt;
    }
    if (info.st_size > kMostBytes) {
        *whyNot = path + " is too large to be a password file: not used";
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer.data(), buffer.size());
        // A signal interrupted the read before any byte came; it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            *whyNot = path + " cannot be read: " + std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
        // The file may have grown since fstat, so the limit is applied to the bytes really read as
        // well.
        if (bytes.size() > static_cast<std::size_t>(kMostBytes)) {
            *whyNot = path + " is too large to be a password file: not used";
            return std::nullopt;
        }
    }
    return bytes;
}

}  // namespace

std::string PathIn(const std::string& configDir) {
    // Without a directory the bare name is used, relative to the working directory.
    if (configDir.empty()) return kFileName;
    return configDir.back() == '/' ? configDir + kFileName : configDir + "/" + kFileName;
}

// Afterwards the text holds no raw tab or line end, which lets Lines and Parse split on those
// characters without looking at escapes. The backslash is doubled so that a password holding a
// backslash and a "t" does not come back as a tab.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::optional<std::string> Unescaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash as the last character has nothing to escape. The step also moves `i` on to
        // the escape letter for the switch.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

Outcome Store(const std::string& configDir, const std::string& url, const std::string& user,
              const std::string& password) {
    const std::string path = PathIn(configDir);
    std::string why;
    const std::optional<std::string> old = Read(path, &why);
    // Must come before the write: a file that was refused would otherwise be replaced by one
    // holding only the new entry.
    if (!why.empty()) return Failure(why);
    std::string text = std::string(kHeader) + "\n";
    if (old) {
        for (const std::string_view line : Lines(*old)) {
            // The header was already put at the top, so the old one is dropped instead of being
            // added again at each Store.
            if (line == kHeader) continue;
            const auto entry = Parse(line);
            // Every match is left out, duplicates too; the single new entry then goes to the end.
            if (entry && entry->url == url && entry->user == user) continue;
            text.append(line).append("\n");
        }
    }
    text += Escaped(url) + "\t" + Escaped(user) + "\t" + Escaped(password) + "\n";
    if (!system::ReplaceWholeFile(path, text)) return Failure(path + " could not be written");
    return {};
}

Outcome Forget(const std::string& configDir, const std::string& url, const std::string& user) {
    const std::string path = PathIn(configDir);
    std::string why;
    const std::optional<std::string> old = Read(path, &why);
    // A missing file and a refused one both count as success here, and `why` is not passed on.
    if (!old) return {};
    std::string text;
    bool held = false;
    for (const std::string_view line : Lines(*old)) {
        const auto entry = Parse(line);
        if (entry && entry->url == url && entry->user == user) {
            held = true;
            continue;
        }
        text.append(line).append("\n");
    }
    // The file is rewritten only if an entry was left out. The header needs no care, since Parse
    // takes no line starting with '#' and the loop copies it.
    if (held && !system::ReplaceWholeFile(path, text))
        return Failure("the password is kept in the Secret Service, but its old copy in " + path +
                       " could not be removed");
    return {};
}

std::optional<std::string> Lookup(const std::string& configDir, const std::string& url,
                                  const std::string& user, std::string* whyNot) {
    // Read clears `*whyNot` first, so the pointer must not be null, and it stays empty when the
    // file is fine but has no matching entry.
    const std::optional<std::string> text = Read(PathIn(configDir), whyNot);
    if (!text) return std::nullopt;
    for (const std::string_view line : Lines(*text)) {
        auto entry = Parse(line);
        if (entry && entry->url == url && entry->user == user) return std::move(entry->password);
    }
    return std::nullopt;
}

}  // namespace platform::caldav::secret_file
