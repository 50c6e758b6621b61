/*
 * Answers which file holds a font face, whether a family is installed and what a face measures at
 * a given size, keeping the answers in a text cache between runs. The first question loads the
 * cache into one shared State and drops it whole if a stamped path has changed. Faces and families
 * missing from it are asked of fontconfig; measures are supplied by the caller. New answers live
 * in memory and mark the state as learnt, and they reach the disk only through SaveFontFiles. The
 * writer and the reader share one line format, so they have to change together.
 */
#include "platform/gdi/font_files.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <type_traits>

#include "platform/gdi/cairo_ptr.h"
#include "platform/system/file_replace.h"
#include "platform/system/paths.h"

namespace platform::gdi {

namespace font_cache {

namespace {

// Read refuses a text with any other first line, so changing this string whenever the format
// changes makes existing caches be dropped and rebuilt.
constexpr std::string_view kHeader = "vog fonts 2";
// Written last, so its absence tells Read that the text was cut off at a line boundary.
constexpr std::string_view kEnd = "end";
constexpr char kField = '\t';
constexpr std::int64_t kNanosPerSecond = 1000000000;

// Returns at least one field, even for an empty line, so Read may look at f[0] unchecked. Empty
// fields are kept: two tabs in a row give an empty field between them.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find(kField, start);
        // Without a further tab the count is huge, and substr cuts it to the rest of the line.
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& out) {
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The number has to fill the whole field: "12x", an empty field and a value too large for the
    // type are all refused.
    return ec == std::errc() && ptr == end;
}

bool ParseFlag(std::string_view text, bool& out) {
    if (text != "0" && text != "1") return false;
    out = text == "1";
    return true;
}

const char* Flag(bool value) {
    return value ? "1" : "0";
}

constexpr char kListSeparator = ',';

template <typename Number, std::size_t N>
void WriteList(std::ostringstream& out, const std::array<Number, N>& values) {
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) out << kListSeparator;
        out << values[i];
    }
}

// One number of a list, as std::from_chars reads it; the position after it, or null. Numbers of
// up to nine digits (all of them, in practice) are read here: from_chars costs several times more.
template <typename Number>
const char* ParseListNumber(const char* at, const char* end, Number& out) {
    // Nine digits make at most 999,999,999, which fits a 32-bit integer, so the loop below cannot
    // overflow one.
    constexpr int kShortDigits = 9;
    constexpr int kBase = 10;
    // A minus sign is taken only for signed types; for unsigned ones it counts as no digit and the
    // number is refused.
    const bool negative = std::is_signed_v<Number> && at != end && *at == '-';
    const char* digits = negative ? at + 1 : at;
    const char* p = digits;
    Number value = 0;
    while (p != end && *p >= '0' && *p <= '9' && p - digits < kShortDigits) {
        value = static_cast<Number>(value * kBase + static_cast<Number>(*p - '0'));
        ++p;
    }
    // No digit at all, as in an empty text, a lone minus or a comma where a number should stand.
    if (p == digits) return nullptr;
    // A tenth digit follows, so the short result is discarded and the number is read again from
    // its sign, with overflow checked. For "1234567890" the loop stops after 123456789 and
    // from_chars reads all ten digits.
    if (p != end && *p >= '0' && *p <= '9') {
        const auto [next, ec] = std::from_chars(at, end, out);
        return ec == std::errc() ? next : nullptr;
    }
    // For "-12,5" the value is 12, the result -12, and the returned position is that of the comma.
    out = negative ? static_cast<Number>(0 - value) : value;
    return p;
}

// Exactly N numbers with a comma between each two and nothing else, read in one pass: the cache
// holds thousands of them, and every start reads it.
template <typename Number, std::size_t N>
bool ParseList(std::string_view text, std::array<Number, N>& values) {
    const char* at = text.data();
    const char* const end = at + text.size();
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) {
            if (at == end || *at != kListSeparator) return false;
            ++at;
        }
        at = ParseListNumber(at, end, values[i]);
        if (!at) return false;
    }
    // Refuses leftovers: with N = 2, "1,2" passes, "1,2," and "1,2,3" fail here, and "1" has
    // already failed for want of a comma.
    return at == end;
}

}  // namespace

// A path that cannot be examined keeps the default time and size, so it compares equal to an
// earlier stamp of the same missing path. That lets the cache depend on files and directories that
// do not exist.
Stamp StampOf(const std::string& path) {
    Stamp stamp;
    stamp.path = path;
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        // Widened before multiplying so that the product is computed in 64 bits: 5 s and 7 ns give
        // 5000000007.
        stamp.mtimeNs =
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNanosPerSecond + info.st_mtim.tv_nsec;
        stamp.size = static_cast<std::int64_t>(info.st_size);
    }
    return stamp;
}

// Each entry takes one line that starts with its kind. Read accepts the kinds in any order, but
// the header has to come first and the end line last.
std::string Write(const Store& store) {
    std::ostringstream out;
    out << kHeader << '\n';
    for (const Stamp& s : store.stamps) {
        out << "stamp" << kField << s.mtimeNs << kField << s.size << kField << s.path << '\n';
    }
    for (const auto& [key, file] : store.faces) {
        const auto& [family, bold, italic] = key;
        out << "face" << kField << family << kField << Flag(bold) << kField << Flag(italic)
            << kField << file.index << kField << Flag(file.embolden) << kField << file.path << '\n';
    }
    for (const auto& [face, known] : store.families) {
        out << "family" << kField << Flag(known) << kField << face << '\n';
    }
    for (const auto& [key, m] : store.measures) {
        const auto& [family, bold, italic, em] = key;
        out << "size" << kField << family << kField << Flag(bold) << kField << Flag(italic)
            << kField << em << kField << m.ascent << kField << m.descent << kField;
        WriteList(out, m.glyph);
        out << kField;
        WriteList(out, m.advance);
        out << '\n';
    }
    out << kEnd << '\n';
    return out.str();
}

// All or nothing: an unknown kind, a wrong number of fields or a bad value refuses the whole text,
// so no half-read store is ever used. An empty text is refused too, having no end line.
std::optional<Store> Read(std::string_view text) {
    Store store;
    bool ended = false;
    bool first = true;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        if (newline == std::string_view::npos) return std::nullopt;  // cut short
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        // Nothing may follow the end line.
        if (ended) return std::nullopt;
        if (first) {
            if (line != kHeader) return std::nullopt;
            first = false;
            continue;
        }
        if (line == kEnd) {
            ended = true;
            continue;
        }
        const std::vector<std::string_view> f = Fields(line);
        // The field counts include the kind itself: kind, time, size and path make four.
        if (f[0] == "stamp" && f.size() == 4) {
            Stamp stamp;
            if (!ParseNumber(f[1], stamp.mtimeNs) || !ParseNumber(f[2], stamp.size) ||
                f[3].empty()) {
                return std::nullopt;
            }
            stamp.path = std::string(f[3]);
            store.stamps.push_back(std::move(stamp));
        } else if (f[0] == "face" && f.size() == 7) {
            bool bold = false;
            bool italic = false;
            FontFile file;
            if (!ParseFlag(f[2], bold) || !ParseFlag(f[3], italic) ||
                !ParseNumber(f[4], file.index) || !ParseFlag(f[5], file.embolden) || f[6].empty()) {
                return std::nullopt;
            }
            file.path = std::string(f[6]);
            // A repeated key replaces the earlier entry, here as for sizes and families.
            store.faces[FaceKey{std::string(f[1]), bold, italic}] = std::move(file);
        } else if (f[0] == "size" && f.size() == 9) {
            bool bold = false;
            bool italic = false;
            int em = 0;
            FontMeasures m;
            if (!ParseFlag(f[2], bold) || !ParseFlag(f[3], italic) || !ParseNumber(f[4], em) ||
                !ParseNumber(f[5], m.ascent) || !ParseNumber(f[6], m.descent) ||
                !ParseList(f[7], m.glyph) || !ParseList(f[8], m.advance)) {
                return std::nullopt;
            }
            store.measures[SizeKey{std::string(f[1]), bold, italic, em}] = m;
        } else if (f[0] == "family" && f.size() == 3) {
            bool known = false;
            if (!ParseFlag(f[1], known)) return std::nullopt;
            store.families[std::string(f[2])] = known;
        } else {
            return std::nullopt;
        }
    }
    if (!ended) return std::nullopt;
    return store;
}

}  // namespace font_cache

namespace {

using font_cache::Stamp;
using font_cache::Store;

struct State {
    // Set by the first call of Loaded even when the file proves unusable, so it is read once until
    // ResetFontFiles.
    bool loaded = false;
    bool learnt = false;  // something the cache file does not hold yet
    Store store;
    // Counts the calls of Match, for FontconfigQueries.
    int queries = 0;
};

State& S() {
    static State state;
    return state;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string CachePath() {
    return paths::CacheDir() + "fonts";
}

// What fontconfig's answers depend on beyond the font files themselves: its configuration, and
// the directories a newly installed font would arrive in.
std::vector<std::string> ConfigPaths() {
    // An empty variable is treated like an unset one. With HOME set to /h and XDG_CONFIG_HOME
    // empty, configHome becomes /h/.config.
    const std::string home = Env("HOME");
    const std::string configHome =
        Env("XDG_CONFIG_HOME").empty() ? home + "/.config" : Env("XDG_CONFIG_HOME");
    const std::string dataHome =
        Env("XDG_DATA_HOME").empty() ? home + "/.local/share" : Env("XDG_DATA_HOME");
    std::vector<std::string> paths = {
        Env("FONTCONFIG_FILE").empty() ? "/etc/fonts/fonts.conf" : Env("FONTCONFIG_FILE"),
        "/etc/fonts/conf.d",
        configHome + "/fontconfig",
        configHome + "/fontconfig/fonts.conf",
        configHome + "/fontconfig/conf.d",
        home + "/.fonts.conf",
        home + "/.fonts",
        dataHome + "/fonts",
        "/usr/share/fonts",
        "/usr/local/share/fonts",
    };
    if (const std::string path = Env("FONTCONFIG_PATH"); !path.empty()) paths.push_back(path);
    return paths;
}

// Whether everything the remembered answers depend on still looks as it did.
bool StillHolds(const Store& store) {
    // These stamps cover the configuration as well as each remembered font file and its directory;
    // one difference is enough to drop every answer.
    for (const Stamp& stamp : store.stamps) {
        if (font_cache::StampOf(stamp.path) != stamp) return false;
    }
    // Unchanged stamps are not enough, because the environment may now name other places. If
    // FONTCONFIG_FILE points to a file that was never stamped, the cache is refused although
    // nothing on disk changed.
    for (const std::string& path : ConfigPaths()) {
        bool stamped = false;
        for (const Stamp& stamp : store.stamps) stamped = stamped || stamp.path == path;
        if (!stamped) return false;  // another configuration than the one remembered
    }
    return true;
}

// Keeps one stamp per path, and the first one taken stays.
void AddStamp(Store& store, const std::string& path) {
    for (const Stamp& stamp : store.stamps) {
        if (stamp.path == path) return;
    }
    store.stamps.push_back(font_cache::StampOf(path));
}

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole file, through the C library: a C++ stream would cost every start the set-up of the
// streams' locale. Empty when it cannot be read; a short read leaves a cut-off text, which Read
// refuses like any damaged cache.
std::string ReadWhole(const std::string& path) {
    std::string text;
    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return text;
    const long size = std::ftell(file.get());
    // Covers an empty file as well as ftell's -1 on failure, which must not reach the resize.
    if (size <= 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return text;
    text.resize(static_cast<std::size_t>(size));
    // The second resize trims the text to the bytes that were really read.
    text.resize(std::fread(text.data(), 1, text.size(), file.get()));
    return text;
}

Store& Loaded() {
    State& s = S();
    if (s.loaded) return s.store;
    s.loaded = true;
    const std::string text = ReadWhole(CachePath());
    // A missing, damaged or outdated cache ends in the else branch alike.
    if (auto store = font_cache::Read(text); store && StillHolds(*store)) {
        s.store = std::move(*store);
    } else {
        s.store = Store{};
        // The configuration is stamped before any question is put to fontconfig for this store, so
        // a later change to it shows at the next load. The store is not marked as learnt: stamps
        // alone are not worth writing.
        for (const std::string& path : ConfigPaths()) AddStamp(s.store, path);
    }
    return s.store;
}

void Learnt() {
    S().learnt = true;
}

// Without a style, weight and slant are left open, which suits a question about the family alone.
// The result is fontconfig's closest font, not necessarily the family asked for, so HasFontFamily
// still has to compare names.
PatternPtr Match(const std::string& family, std::optional<std::pair<bool, bool>> style) {
    ++S().queries;
    FcInit();
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (style) {
        FcPatternAddInteger(pattern.get(), FC_WEIGHT,
                            style->first ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern.get(), FC_SLANT,
                            style->second ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    }
    // Both substitutions have to come before FcFontMatch: the first applies the configuration's
    // rules, the second fills in what the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    return PatternPtr(FcFontMatch(nullptr, pattern.get(), &result));
}

}  // namespace

FontFile LocateFont(const std::string& family, bool bold, bool italic) {
    Store& store = Loaded();
    const font_cache::FaceKey key{family, bold, italic};
    if (auto it = store.faces.find(key); it != store.faces.end()) return it->second;
    FontFile file;
    const PatternPtr match = Match(family, std::pair{bold, italic});
    FcChar8* path = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) {
        return file;  // no font at all: nothing worth remembering
    }
    // The string belongs to the matched pattern, so it is copied before the pattern is freed on
    // return.
    file.path = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.index);
    FcBool embolden = FcFalse;
    FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &embolden);
    file.embolden = embolden == FcTrue;
    AddStamp(store, file.path);
    // The directory is stamped too, because a font added beside this one could change the match.
    // For /usr/share/fonts/a/b.ttf that is /usr/share/fonts/a.
    AddStamp(store, file.path.substr(0, file.path.rfind('/')));
    // Stored under the family requested, not the one matched, so a substituted font is found again
    // without a new query.
    store.faces.emplace(key, file);
    Learnt();
    return file;
}

// The face has to be passed in lower case, since only fontconfig's names are lowered before
// comparing: "dejavu sans" matches "DejaVu Sans", while "DejaVu Sans" itself would not.
bool HasFontFamily(const std::string& face) {
    Store& store = Loaded();
    if (auto it = store.families.find(face); it != store.families.end()) return it->second;
    const PatternPtr match = Match(face, std::nullopt);
    FcChar8* found = nullptr;
    bool known = false;
    // A font may go by several family names ("DejaVu Sans" and "DejaVu Sans Condensed"): any of
    // them is the family asked for.
    for (int i = 0;
         match && !known && FcPatternGetString(match.get(), FC_FAMILY, i, &found) == FcResultMatch;
         ++i) {
        std::string name = reinterpret_cast<const char*>(found);
        // tolower is undefined for negative values, and bytes above 127 may be negative as plain
        // char.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        known = name == face;
    }
    // A "no" is remembered as well, and holds until a stamped path changes, for instance a font
    // directory that receives a new font.
    store.families.emplace(face, known);
    Learnt();
    return known;
}

// Does no measuring itself: an empty result tells the caller that nothing is stored for this exact
// family, style and em size.
std::optional<FontMeasures> RememberedMeasures(const std::string& family, bool bold, bool italic,
                                               int em) {
    const Store& store = Loaded();
    if (auto it = store.measures.find({family, bold, italic, em}); it != store.measures.end()) {
        return it->second;
    }
    return std::nullopt;
}

// Replaces earlier measures for the same key. No stamp is added, so they last as long as the
// store's other stamps hold.
void RememberMeasures(const std::string& family, bool bold, bool italic, int em,
                      const FontMeasures& measures) {
    Loaded().measures[{family, bold, italic, em}] = measures;
    Learnt();
}

void SaveFontFiles() {
    State& s = S();
    if (!s.learnt) return;
    // Cleared on each save, so a second call with no new answers in between does not write the
    // file again.
    s.learnt = false;
    system::ReplaceWholeFile(CachePath(), font_cache::Write(s.store));
}

// Forgets the memory only: answers not yet saved are lost, the query count returns to 0, and the
// next question reads the cache file again.
void ResetFontFiles() {
    S() = State{};
}

// Answers taken from the store do not count, so 0 means that fontconfig has not been asked since
// the start or the last reset.
int FontconfigQueries() {
    return S().queries;
}

}  // namespace platform::gdi
