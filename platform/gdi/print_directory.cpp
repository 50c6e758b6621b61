// Placing a finished print job in a target directory under a name of its own.
#include "platform/gdi/print_directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace platform::gdi {

namespace {

constexpr int kMostCopies = 999;  // of one document within one minute

std::string SafeFileName(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        out += (c == '/' || u < ' ' || u == 0x7F) ? '_' : c;
    }
    if (out.empty() || out.front() == '.') out.insert(0, "Vog");
    return out;
}

}  // namespace

bool IsDirectoryTarget(const std::string& output) {
    return !output.empty() && output.back() == '/';
}

std::string DirectoryTargetName(const std::string& document, const clock::LocalTime& when,
                                int copy) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, " %04d-%02d-%02d %02d.%02d", when.year, when.month, when.day,
                  when.hour, when.minute);
    std::string name = SafeFileName(document) + stamp;
    if (copy > 1) name += " (" + std::to_string(copy) + ")";
    return name + ".pdf";
}

std::string PlaceInDirectory(const std::string& work, const std::string& directory,
                             const std::string& document, const clock::LocalTime& when) {
    const std::filesystem::path dir(directory);
    for (int copy = 1; copy <= kMostCopies; ++copy) {
        std::string target = (dir / DirectoryTargetName(document, when, copy)).string();
        // A hard link is made only where no file is: an existing one is never replaced.
        if (link(work.c_str(), target.c_str()) == 0) {
            std::remove(work.c_str());
            return target;
        }
        if (errno != EEXIST) break;
    }
    std::remove(work.c_str());
    return {};
}

}  // namespace platform::gdi
