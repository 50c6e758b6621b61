// Where each font's file is, and what text layout needs of it at each size. Fontconfig and
// FreeType answer once; their answers are remembered in the user's cache directory
// ($XDG_CACHE_HOME/vog/fonts), so a later start lays out its text without reading fontconfig's
// configuration or a font file, and opens the files only to draw. What was remembered holds while
// the font files and fontconfig's configuration and font directories keep their modification times
// and sizes; when any of them changed, fontconfig is asked again.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace platform::gdi {

struct FontFile {
    std::string path;
    int index = 0;          // the face within the file
    bool embolden = false;  // fontconfig asks for a synthetic bold of a regular face
};

// What text layout needs of a face at one em size: the cell above and below the baseline, and
// each Windows-1252 byte's glyph and advance.
struct FontMeasures {
    int ascent = 0;
    int descent = 0;
    std::array<unsigned long, 256> glyph{};
    std::array<int, 256> advance{};
    bool operator==(const FontMeasures&) const = default;
};

// The file of the face (family, bold, italic), as fontconfig would match it.
FontFile LocateFont(const std::string& family, bool bold, bool italic);
// Whether fontconfig has `face` as a family of its own (compared without case).
bool HasFontFamily(const std::string& face);

// The measures of the face at `em` pixels, when remembered; and remembering them.
std::optional<FontMeasures> RememberedMeasures(const std::string& family, bool bold, bool italic,
                                               int em);
void RememberMeasures(const std::string& family, bool bold, bool italic, int em,
                      const FontMeasures& measures);

// Writes what this process learnt into the cache directory, when it learnt anything (at the end
// of a run; a cache that cannot be written only costs the next start the time to learn again).
void SaveFontFiles();
// Forgets what this process remembered (the file in the cache directory stays); for tests.
void ResetFontFiles();
// How often this process asked fontconfig; for tests.
int FontconfigQueries();

// The cache file's content, parsed and written by the two functions below.
namespace font_cache {

// A file or directory and what it looked like: a missing one has size -1.
struct Stamp {
    std::string path;
    std::int64_t mtimeNs = 0;
    std::int64_t size = -1;
    bool operator==(const Stamp&) const = default;
};
Stamp StampOf(const std::string& path);

using FaceKey = std::tuple<std::string, bool, bool>;
using SizeKey = std::tuple<std::string, bool, bool, int>;

struct Store {
    std::vector<Stamp> stamps;  // each must still look the same for the rest to hold
    std::map<FaceKey, FontFile> faces;
    std::map<std::string, bool> families;  // lower-case face name -> fontconfig has it
    std::map<SizeKey, FontMeasures> measures;
};

std::string Write(const Store& store);
// Null for a text that is not a whole cache file of this version.
std::optional<Store> Read(std::string_view text);

}  // namespace font_cache

}  // namespace platform::gdi
