// Where each font's file is. Fontconfig answers once; its answers are remembered in the user's
// cache directory ($XDG_CACHE_HOME/vog/fonts), so a later start finds its fonts without reading
// fontconfig's configuration. What was remembered holds while the font files and fontconfig's
// configuration and font directories keep their modification times and sizes; when any of them
// changed, fontconfig is asked again.
#pragma once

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

// The file of the face (family, bold, italic), as fontconfig would match it.
FontFile LocateFont(const std::string& family, bool bold, bool italic);
// Whether fontconfig has `face` as a family of its own (compared without case).
bool HasFontFamily(const std::string& face);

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

struct Store {
    std::vector<Stamp> stamps;  // each must still look the same for the rest to hold
    std::map<FaceKey, FontFile> faces;
    std::map<std::string, bool> families;  // lower-case face name -> fontconfig has it
};

std::string Write(const Store& store);
// Null for a text that is not a whole cache file of this version.
std::optional<Store> Read(std::string_view text);

}  // namespace font_cache

}  // namespace platform::gdi
