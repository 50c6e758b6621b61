// vog-ical: export Vog's reminders as one iCalendar file, or import an iCalendar file into them.
//
//   vog-ical export [FILE]   every event, Weekly+ event and tickler (to standard output without
//   FILE) vog-ical import FILE     the events of FILE that Vog's records can hold; the rest are
//   reported
//
// The data files are those of `vog`: in $VOG_HOME, else the XDG data directory.
#include <array>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/date_types.h"
#include "calendar/year_table.h"
#include "events/event_file.h"
#include "platform/system/clock.h"
#include "platform/win.h"
#include "records/data_paths.h"
#include "tools/ical/calendar_files.h"

namespace {

constexpr int kUsageError = 2;

constexpr char kUsage[] =
    "usage: vog-ical export [FILE]\n       vog-ical import FILE\n       vog-ical --help\n";
constexpr char kHelp[] =
    "\n"
    "export [FILE]  writes every event, Weekly+ event and tickler as one iCalendar file\n"
    "               (RFC 5545), to standard output without FILE\n"
    "import FILE    adds the events of FILE that the records can hold; the rest are reported\n"
    "\n"
    "The data files are those of vog: in $VOG_HOME, else $XDG_DATA_HOME/vog\n"
    "(~/.local/share/vog). Exit status: 0 done, 1 a file could not be read or written,\n"
    "2 a wrong command line. See vog-ical(1).\n";

int Usage() {
    std::cerr << kUsage;
    return kUsageError;
}

constexpr char kProgramRunning[] = "Date Vog is running with these files; close it, then import";
constexpr char kIcalRunning[] =
    "another vog-ical is changing these files; try again when it has finished";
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
            std::cerr << "vog-ical: "
                      << (DataDirectoryHeldByIcal(paths.directory) ? kIcalRunning : kProgramRunning)
                      << "\n";
            return false;
        default:
            std::cerr << "vog-ical: " << paths.directory
                      << " cannot be locked: " << FileErrorText(GetLastError()) << "\n";
            return false;
    }
    NameDataDirectoryHolder(kImportHolder);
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

// An output stream into the work file of a whole-file replacement, in blocks.
class ReplacementBuffer : public std::streambuf {
  public:
    explicit ReplacementBuffer(const std::string& path)
        : work(BeginReplaceFile(path.c_str(), nullptr)) {
        setp(block.data(), block.data() + block.size());
    }
    ReplacementBuffer(const ReplacementBuffer&) = delete;
    ReplacementBuffer& operator=(const ReplacementBuffer&) = delete;
    ~ReplacementBuffer() override {
        if (work != HFILE_ERROR) AbortReplaceFile(work);
    }
    bool IsOpen() const { return work != HFILE_ERROR; }
    // Puts the file in place when everything was written; false (the old file kept) otherwise.
    bool Commit() {
        if (work == HFILE_ERROR) return false;
        const bool written = Drain();
        const HFILE file = std::exchange(work, HFILE_ERROR);
        if (!written) {
            AbortReplaceFile(file);
            return false;
        }
        return CommitReplaceFile(file) != FALSE;
    }

  protected:
    int_type overflow(int_type c) override {
        if (!Drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }

  private:
    bool Drain() {
        const auto size = static_cast<UINT>(pptr() - pbase());
        if (failed || work == HFILE_ERROR) return false;
        if (size > 0 && _lwrite(work, pbase(), size) != size) failed = true;
        setp(block.data(), block.data() + block.size());
        return !failed;
    }

    static constexpr std::size_t kBlock = 1u << 16;
    std::array<char, kBlock> block{};
    HFILE work;
    bool failed = false;
};

CalDate Today() {
    const platform::clock::LocalTime now = platform::clock::Now();
    return CalDate{static_cast<std::int16_t>(now.year), static_cast<std::int8_t>(now.day),
                   static_cast<std::int8_t>(now.month)};
}

int Export(const std::vector<std::string>& args) {
    if (args.size() > 1) return Usage();
    const auto tell = [](const ical::ExportResult& result) {
        for (const std::string& line : result.skipped)
            std::cerr << "vog-ical: not exported: " << line << "\n";
        if (!result.ok) std::cerr << "vog-ical: " << result.error << "\n";
        return result.ok;
    };
    if (args.empty()) {
        if (!tell(ical::ExportCalendar(std::cout, Today()))) return 1;
        return std::cout.flush() ? 0 : 1;
    }
    ReplacementBuffer file(args.front());
    std::ostream out(&file);
    if (file.IsOpen() && !tell(ical::ExportCalendar(out, Today()))) return 1;
    if (!file.IsOpen() || !out.flush() || !file.Commit()) {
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
    const ical::ImportResult result = ical::ImportCalendar(in, Today(), std::cout);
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
    if (words.size() == 1 && (words.front() == "--help" || words.front() == "-h")) {
        std::cout << kUsage << kHelp;
        return std::cout.flush() ? 0 : 1;
    }
    if (words.empty()) return Usage();
    if (!platform::clock::Init()) return kUsageError;
    BuildYearTable();
    if (!BuildDataPathsOfThisProgram()) {
        std::cerr << "vog-ical: the data directory cannot be found\n";
        return 1;
    }
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    if (words.front() == "export") return Export(rest);
    if (words.front() == "import") return Import(rest);
    return Usage();
}
