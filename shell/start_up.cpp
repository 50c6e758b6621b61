#include "shell/start_up.h"

#include <cctype>

namespace {

constexpr char kScanEnd = '~';
constexpr char kScanSentinel[] = "~~";
constexpr char kResetLetter = 'N';
// Room the help file's name needs after the separator, as the buffer rule counts it.
constexpr std::size_t kHelpNameRoom = 13;
constexpr char kNoHelpFile[] = "?";

bool IsSeparator(char c) {
    return c == '\\' || c == '/' || c == ':';
}

}  // namespace

bool CommandLineResets(std::string_view commandLine) {
    if (commandLine.empty()) return false;
    std::string copy(commandLine.substr(0, kCommandLineScanLength));
    copy += kScanSentinel;
    for (char& c : copy) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::size_t i = 0;
    while (i < copy.size() && copy[i] == ' ') ++i;
    for (; i < copy.size(); ++i) {
        if (copy[i] == kScanEnd) return false;
        if (copy[i] == kResetLetter) return true;
    }
    return false;
}

ModulePaths ModulePathsOf(std::string_view moduleFileName) {
    ModulePaths paths;
    std::size_t cut = 0;
    for (std::size_t i = moduleFileName.size(); i > 0; --i) {
        if (IsSeparator(moduleFileName[i - 1])) {
            cut = i;
            break;
        }
    }
    paths.dataDirectory = std::string(moduleFileName.substr(0, cut));
    paths.helpPath = paths.dataDirectory;
    // `cut` is one past the separator; the rule counts from the separator itself.
    const std::size_t separator = cut == 0 ? 0 : cut - 1;
    paths.helpPath +=
        separator + kHelpNameRoom < kModulePathBufferSize ? kHelpFileName : kNoHelpFile;
    return paths;
}
