// vog-ical: export Vog's reminders as one iCalendar file, or import an iCalendar file into them.
//
//   vog-ical export [FILE]   every event, Weekly+ event and tickler (to standard output without
//   FILE) vog-ical import FILE     the events of FILE that Vog's records can hold; the rest are
//   reported
//
// The data files are those of `vog`: in $VOG_HOME, else the XDG data directory.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "events/event_file.h"
#include "platform/win.h"
#include "records/data_paths.h"
#include "tools/ical/calendar_files.h"

namespace {

constexpr int kUsageError = 2;
constexpr std::size_t kPathRoom = 4096;

int Usage() {
    std::cerr << "usage: vog-ical export [FILE]\n       vog-ical import FILE\n";
    return kUsageError;
}

bool UseDataDirectory() {
    std::vector<char> path(kPathRoom);
    const int length = GetModuleFileName(nullptr, path.data(), static_cast<int>(path.size()));
    std::string_view module(path.data(), static_cast<std::size_t>(std::max(length, 0)));
    const std::size_t slash = module.rfind('/');
    if (length <= 0 || slash == std::string_view::npos) return false;
    BuildDataPaths(module.substr(0, slash + 1));
    return true;
}

constexpr char kProgramRunning[] = "Date Vog is running with these files; close it, then import";
constexpr char kUidFileName[] = "vog.uid";

// An import is the one writer of the data directory while it runs: false (and told) when Date
// Vog or another import holds the directory. Its work files get names of their own, and those
// a killed import left are removed.
bool TakeDataDirectoryForImport() {
    const DataPaths& paths = DataFilePaths();
    switch (LockDataDirectory(paths.directory.c_str())) {
        case DATA_LOCK_TAKEN:
            break;
        case DATA_LOCK_HELD:
            std::cerr << "vog-ical: " << kProgramRunning << "\n";
            return false;
        default:
            std::cerr << "vog-ical: " << paths.directory
                      << " cannot be locked: " << FileErrorText(GetLastError()) << "\n";
            return false;
    }
    records::UseUniqueWorkFiles();
    for (const std::string& file :
         {paths.eventFile, paths.weeklyFile, paths.ticklerFile, paths.directory + kUidFileName}) {
        DeleteLeftoverWorkFiles(file.c_str(), FALSE);
    }
    return true;
}

// Only an event file of the current layout (or none) is added to; any other is told, with the
// way to convert it, and left as it is.
bool EventFileCanBeAddedTo() {
    const std::string& path = DataFilePaths().eventFile;
    const events::EventFileState state = events::InspectEventFile(path);
    switch (state.kind) {
        case events::EventFileKind::kMissing:
        case events::EventFileKind::kCurrentLayout:
            return true;
        case events::EventFileKind::kOldLayout:
            std::cerr << "vog-ical: " << path << " has the layout of an older version ("
                      << state.version << "); start Date Vog once to convert it, then import\n";
            return false;
        default:
            std::cerr << "vog-ical: " << path << " cannot be used: " << state.reason << "\n";
            return false;
    }
}

// Writes `text` at `path` whole or not at all.
bool WriteWhole(const std::string& path, const std::string& text) {
    const HFILE work = BeginReplaceFile(path.c_str(), nullptr);
    if (work == HFILE_ERROR) return false;
    if (_lwrite(work, text.data(), static_cast<UINT>(text.size())) != text.size()) {
        AbortReplaceFile(work);
        return false;
    }
    return CommitReplaceFile(work) != FALSE;
}

int Export(const std::vector<std::string>& args) {
    if (args.size() > 1) return Usage();
    const ical::ExportResult result = ical::ExportCalendar();
    if (!result.ok) {
        std::cerr << "vog-ical: " << result.error << "\n";
        return 1;
    }
    for (const std::string& line : result.skipped)
        std::cerr << "vog-ical: not exported: " << line << "\n";
    if (args.empty()) {
        std::cout << result.calendar;
        return std::cout.flush() ? 0 : 1;
    }
    if (!WriteWhole(args.front(), result.calendar)) {
        std::cerr << "vog-ical: " << args.front() << " cannot be written\n";
        return 1;
    }
    return 0;
}

int Import(const std::vector<std::string>& args) {
    if (args.size() != 1) return Usage();
    if (!TakeDataDirectoryForImport() || !EventFileCanBeAddedTo()) return 1;
    std::ifstream in(args.front(), std::ios::binary);
    if (!in) {
        std::cerr << "vog-ical: " << args.front() << " cannot be opened\n";
        return 1;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        std::cerr << "vog-ical: " << args.front() << " cannot be read\n";
        return 1;
    }
    const ical::ImportResult result = ical::ImportCalendar(text);
    for (const std::string& line : result.report) std::cout << line << "\n";
    if (!result.ok) {
        std::cerr << "vog-ical: " << result.error << "\n";
        return 1;
    }
    std::cout << "imported " << result.events << " events, " << result.weekly << " Weekly+ events, "
              << result.ticklers << " ticklers\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty()) return Usage();
    if (!UseDataDirectory()) {
        std::cerr << "vog-ical: the data directory cannot be found\n";
        return 1;
    }
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    if (words.front() == "export") return Export(rest);
    if (words.front() == "import") return Import(rest);
    return Usage();
}
