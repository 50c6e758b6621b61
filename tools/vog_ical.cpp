// vog-ical: export Vog's reminders as one iCalendar file, or import an iCalendar file into them.
//
//   vog-ical export [FILE]   every event, Weekly+ event and tickler (to standard output without
//                            FILE)
//   vog-ical import FILE     the events of FILE that Vog's records can hold; the rest are
//                            reported
//   vog-ical sync [--setup URL [--user NAME] [--password-stdin] [--ca FILE]]
//                            two-way sync with a CalDAV calendar collection (set up once)
//
// The data files are those of `vog`: in $VOG_HOME, else the XDG data directory.
#include <array>
#include <chrono>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/date_types.h"
#include "calendar/year_table.h"
#include "events/event_file.h"
#include "platform/caldav/caldav.h"
#include "platform/ical/ical.h"
#include "platform/system/clock.h"
#include "platform/system/paths.h"
#include "platform/win.h"
#include "records/data_paths.h"
#include "records/replace_file.h"
#include "tools/ical/caldav_sync.h"
#include "tools/ical/calendar_files.h"

namespace {

constexpr int kUsageError = 2;

constexpr char kUsage[] =
    "usage: vog-ical export [FILE]\n       vog-ical import FILE\n"
    "       vog-ical sync [--setup URL [--user NAME] [--password-stdin] [--ca FILE]]\n"
    "       vog-ical --help\n";
constexpr char kHelp[] =
    "\n"
    "export [FILE]  writes every event, Weekly+ event and tickler as one iCalendar file\n"
    "               (RFC 5545), to standard output without FILE\n"
    "import FILE    adds the events of FILE that the records can hold; the rest are reported\n"
    "sync           two-way sync with the CalDAV calendar set up with --setup\n"
    "sync --setup URL [--user NAME] [--password-stdin] [--ca FILE]\n"
    "               checks the calendar collection at URL and keeps it for sync (in vog.ini,\n"
    "               the password read from standard input in the desktop's secret store)\n"
    "\n"
    "The data files are those of vog: in $VOG_HOME, else $XDG_DATA_HOME/vog\n"
    "(~/.local/share/vog). Exit status: 0 done, 1 a file could not be read or written,\n"
    "2 a wrong command line. See vog-ical(1).\n";

// Hands back the exit status, so that a caller can return it directly.
int Usage() {
    std::cerr << kUsage;
    return kUsageError;
}

constexpr char kProgramRunning[] = "Date Vog is running with these files; close it, then import";
constexpr char kIcalRunning[] =
    "another vog-ical is changing these files; try again when it has finished";
constexpr char kProgramSyncs[] = "Date Vog is running and syncs by itself";
constexpr char kSyncHolder[] = "vog-ical sync";
constexpr char kUidFileName[] = "vog.uid";
constexpr char kSyncReportFileName[] = "vog.syn";

// An import is the one writer of the data directory while it runs: false (and told) when Date
// Vog or another import holds the directory. Its work files get names of their own, and those
// a killed import left are removed.
enum class Taken { Yes, Held, HeldByIcal, Failed };

// The order matters: the lock comes first, then the holder's name, then the work files' naming and
// the clean-up. Leftovers are deleted only under the lock, since without it they could belong to a
// run still writing. Nothing here gives the lock back, so it stays held for the rest of the run.
Taken TakeDataDirectory(const char* holder) {
    const DataPaths& paths = DataFilePaths();
    switch (LockDataDirectory(paths.directory.c_str())) {
        case DATA_LOCK_TAKEN:
            break;
        case DATA_LOCK_HELD:
            // The lock itself does not say who has it, so the holder is looked up to choose
            // between two different messages.
            return DataDirectoryHeldByIcal(paths.directory) ? Taken::HeldByIcal : Taken::Held;
        default:
            std::cerr << "vog-ical: " << paths.directory
                      << " cannot be locked: " << FileErrorText(GetLastError()) << "\n";
            return Taken::Failed;
    }
    NameDataDirectoryHolder(holder);
    records::UseUniqueWorkFiles();
    // The files named here are the ones whose leftover work files are cleared; a further file
    // written by an import or a sync belongs in this list.
    for (const std::string& file :
         {paths.eventFile, paths.weeklyFile, paths.ticklerFile, paths.directory + kUidFileName,
          paths.directory + kSyncReportFileName}) {
        DeleteLeftoverWorkFiles(file.c_str(), FALSE);
    }
    return Taken::Yes;
}

// Prints nothing for Taken::Failed, because TakeDataDirectory has already told the reason.
bool TakeDataDirectoryForImport() {
    const Taken taken = TakeDataDirectory(kImportHolder);
    if (taken == Taken::Held) std::cerr << "vog-ical: " << kProgramRunning << "\n";
    if (taken == Taken::HeldByIcal) std::cerr << "vog-ical: " << kIcalRunning << "\n";
    return taken == Taken::Yes;
}

// Only an event file of the current layout (or none) is added to; any other is told, with the
// way to convert it, and left as it is.
bool EventFileCanBeAddedTo() {
    // Call this with the directory's lock held, as Import and Sync do, so that no other holder of
    // the lock changes the file between this check and the writing.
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
    // Opens only the work file; the target is replaced in Commit. A failed open does not throw:
    // IsOpen tells it, and every later Drain fails.
    explicit ReplacementBuffer(const std::string& path)
        : work(BeginReplaceFile(path.c_str(), nullptr)) {
        setp(block.data(), block.data() + block.size());
    }
    ReplacementBuffer(const ReplacementBuffer&) = delete;
    ReplacementBuffer& operator=(const ReplacementBuffer&) = delete;
    ~ReplacementBuffer() override {
        // Reached with a live handle when Commit was not called, such as after a failed export:
        // the work file is dropped and the old file stays.
        if (work != HFILE_ERROR) AbortReplaceFile(work);
    }
    bool IsOpen() const { return work != HFILE_ERROR; }
    // Puts the file in place when everything was written; false (the old file kept) otherwise.
    bool Commit() {
        if (work == HFILE_ERROR) return false;
        const bool written = Drain();
        // The handle is given up before the abort or commit, so the destructor cannot end the same
        // replacement a second time.
        const HFILE file = std::exchange(work, HFILE_ERROR);
        if (!written) {
            AbortReplaceFile(file);
            return false;
        }
        return CommitReplaceFile(file) != FALSE;
    }

  protected:
    int_type overflow(int_type c) override {
        // Called when the block is full. Draining empties it, which makes room for the character
        // that did not fit; an eof argument only drains.
        if (!Drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            // pptr is moved by hand, since the character was stored directly and not through
            // sputc.
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }

  private:
    bool Drain() {
        // Never more than one block of 65536 bytes, so the cast loses nothing.
        const auto size = static_cast<UINT>(pptr() - pbase());
        // A failure sticks: no later block is written after a lost one, and Commit cannot put a
        // file with a gap in place.
        if (failed || work == HFILE_ERROR) return false;
        // A short write counts as a failure too, as when the disk is full.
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
    // CalDate's order is year, day, month, and not year, month, day.
    return CalDate{static_cast<std::int16_t>(now.year), static_cast<std::int8_t>(now.day),
                   static_cast<std::int8_t>(now.month)};
}

int Export(const std::vector<std::string>& args) {
    if (args.size() > 1) return Usage();
    // Entries that could not be exported are listed but leave the result a success; only a failed
    // export gives false.
    const auto tell = [](const ical::ExportResult& result) {
        for (const std::string& line : result.skipped)
            std::cerr << "vog-ical: not exported: " << line << "\n";
        if (!result.ok) std::cerr << "vog-ical: " << result.error << "\n";
        return result.ok;
    };
    if (args.empty()) {
        if (!tell(ical::ExportCalendar(std::cout, Today()))) return 1;
        // Flushing here brings out a late write error, such as a full disk, while the exit status
        // can still tell it.
        return std::cout.flush() ? 0 : 1;
    }
    ReplacementBuffer file(args.front());
    std::ostream out(&file);
    // Returning from here destroys `file` without a Commit, so a failed export leaves an earlier
    // file as it was.
    if (file.IsOpen() && !tell(ical::ExportCalendar(out, Today()))) return 1;
    // Evaluated left to right: flush moves the last block into the work file and Commit then puts
    // it in place. Swapping the two would hide stream errors until the file was already replaced.
    if (!file.IsOpen() || !out.flush() || !file.Commit()) {
        std::cerr << "vog-ical: " << args.front() << " cannot be written\n";
        return 1;
    }
    return 0;
}

int Import(const std::vector<std::string>& args) {
    if (args.size() != 1) return Usage();
    // The lock is taken before the event file is looked at, and both come before the input is
    // opened. Each of the two prints its own reason for a refusal.
    if (!TakeDataDirectoryForImport() || !EventFileCanBeAddedTo()) return 1;
    // Binary, so that the reader gets the file's line ends unchanged.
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

// ---- sync ------------------------------------------------------------------------------------

constexpr char kSettingsFile[] = "vog.ini";
constexpr char kSection[] = "CalDAV";
constexpr char kUrlKey[] = "Url";
constexpr char kUserKey[] = "User";
constexpr char kCaKey[] = "CaFile";
// 1: compare every member's ETag instead of asking for the changes since the last sync.
constexpr char kIgnoreTokenKey[] = "IgnoreSyncToken";
// The buffer's size in characters with the closing zero; GetPrivateProfileString cuts a longer
// value to fit.
constexpr DWORD kSettingSize = 2048;

std::string Setting(const char* key) {
    std::string value(kSettingSize, '\0');
    const DWORD n =
        GetPrivateProfileString(kSection, key, "", value.data(), kSettingSize, kSettingsFile);
    // The count returned leaves out the closing zero, so the string ends up just as long as its
    // value. A missing key gives an empty string.
    value.resize(n);
    return value;
}

// What a failed request means for the person running the sync.
std::string Explained(const platform::caldav::Outcome& o) {
    using platform::caldav::Status;
    switch (o.status) {
        case Status::Offline:
            return "the server does not answer (" + o.message + ")";
        case Status::Unauthorized:
            return "the server refused the login (user or password wrong)";
        case Status::Certificate:
            return "the server's certificate cannot be verified (" + o.message +
                   "); a private CA is given with --ca FILE";
        case Status::InsecureLogin:
            return "a password is sent over plain http only to this computer; use https";
        case Status::NotCalendar:
            return "the URL is not a calendar collection that holds events";
        default:
            return o.message.empty() ? std::string("the server failed") : o.message;
    }
}

// Nothing is kept until the server has answered: the options are read, the collection is checked,
// then the password is stored and the settings are written last. A wrong URL or login therefore
// leaves an earlier setup untouched.
int SetUp(const std::vector<std::string>& args) {
    platform::caldav::Account account;
    bool passwordFromInput = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that needs a value but stands last fails its test and falls through to the
        // usage text.
        const bool hasValue = i + 1 < args.size();
        // A second --setup is turned down, because the URL is no longer empty.
        if (a == "--setup" && hasValue && account.url.empty()) {
            account.url = args[++i];
        } else if (a == "--user" && hasValue) {
            account.user = args[++i];
        } else if (a == "--ca" && hasValue) {
            account.caFile = args[++i];
        } else if (a == "--password-stdin") {
            passwordFromInput = true;
        } else {
            return Usage();
        }
    }
    // Reached with an empty URL when options such as --user came without --setup.
    if (account.url.empty()) return Usage();
    if (passwordFromInput) {
        // Only the first line is read. The carriage return of a Windows line end would otherwise
        // become part of the password.
        std::getline(std::cin, account.password);
        if (!account.password.empty() && account.password.back() == '\r')
            account.password.pop_back();
    }
    std::string whyNot;
    const std::unique_ptr<platform::caldav::Session> session =
        platform::caldav::Open(account, &whyNot);
    if (!session) {
        std::cerr << "vog-ical: " << whyNot << "\n";
        return 1;
    }
    platform::caldav::Collection collection;
    const platform::caldav::Outcome checked = session->Check(collection);
    // There are two ways to fail here: the request itself, or a collection that answers but holds
    // no events. The second has no failed outcome of its own, so a NotCalendar one is made up for
    // Explained.
    if (!checked.Ok() || !collection.holdsEvents) {
        std::cerr << "vog-ical: " << account.url << ": "
                  << Explained(
                         checked.Ok()
                             ? platform::caldav::Outcome{platform::caldav::Status::NotCalendar,
                                                         0,
                                                         {}}
                             : checked)
                  << "\n";
        return 1;
    }
    // Without a password nothing is stored, and one stored earlier is not removed here.
    if (!account.password.empty()) {
        // StorePassword receives the address of this to report where the password went; the
        // message below depends on it.
        platform::caldav::SecretPlace place = platform::caldav::SecretPlace::File;
        const platform::caldav::Outcome stored = platform::caldav::StorePassword(
            platform::paths::ConfigDir(), account.url, account.user, account.password, &place);
        if (!stored.Ok()) {
            std::cerr << "vog-ical: the password cannot be kept: " << stored.message << "\n";
            return 1;
        }
        std::cout << "the password is kept "
                  << (place == platform::caldav::SecretPlace::Service
                          ? "in the desktop's secret service"
                          : "in " + platform::paths::ConfigDir() + "caldav.secret")
                  << "\n";
    }
    const auto keep = [](const char* key, const std::string& value) {
        // A null value deletes the key, so a new setup without --user or --ca does not inherit the
        // old ones.
        return WritePrivateProfileString(kSection, key, value.empty() ? nullptr : value.c_str(),
                                         kSettingsFile) != FALSE;
    };
    // Stops at the first key that fails; keys written before it stay written.
    if (!keep(kUrlKey, account.url) || !keep(kUserKey, account.user) ||
        !keep(kCaKey, account.caFile)) {
        std::cerr << "vog-ical: " << kSettingsFile << " cannot be written\n";
        return 1;
    }
    std::cout << "set up: " << account.url
              << (collection.displayName.empty() ? std::string()
                                                 : " (\"" + collection.displayName + "\")")
              << (collection.offersSyncCollection ? "" : "; the server lists every event each time")
              << "\n";
    return 0;
}

// Date Vog's own sync: the program holds the data directory's lock and waits for this run, which
// ends by itself after `seconds` and writes nothing to its standard output (the program's
// transcript); the exit status says how it went (shell/calendar_sync.h reads it).
namespace for_program {
constexpr char kSwitch[] = "--for-program";
// Apart from 0, these begin at 10, clear of the 1 and 2 that the other paths of this tool return.
// Sync still returns 2 for a bad number of seconds.
constexpr int kNothingChanged = 0;
constexpr int kRecordsChanged = 10;
constexpr int kNotReached = 20;  // offline or out of time: normal, not told
constexpr int kLoginRefused = 21;
constexpr int kCertificate = 22;
constexpr int kFailed = 23;
constexpr int kLongestSeconds = 600;
constexpr const char* kReportFile = kSyncReportFileName;
}  // namespace for_program

// Gives an empty password when no user is set, or when none is found and no reason is given;
// nullopt means that the lookup failed. `whyNot` must come in empty, because leftover text would
// turn "none found" into a failure.
std::optional<std::string> PasswordOf(const platform::caldav::Account& account,
                                      std::string& whyNot) {
    if (account.user.empty()) return std::string();
    std::optional<std::string> password = platform::caldav::LookupPassword(
        platform::paths::ConfigDir(), account.url, account.user, &whyNot);
    if (!password && !whyNot.empty()) return std::nullopt;
    return password ? std::move(*password) : std::string();
}

// Reports through its exit status and the report file only. The account is taken by value, since
// the password and the time limit are filled in here.
int SyncForProgram(platform::caldav::Account account, int seconds) {
    using platform::caldav::Status;
    if (account.url.empty()) return for_program::kFailed;
    // Held: by the program that waits for this run. Taken: no program runs, and now none can.
    // Held by another vog-ical: that one is the writer, and this run changes nothing.
    const Taken taken = TakeDataDirectory(kSyncHolder);
    // Held is let through on purpose, as the holder is the program waiting for this run; the other
    // two results end it.
    if (taken == Taken::Failed || taken == Taken::HeldByIcal) return for_program::kFailed;
    // No request begins in the second half of the time, and none takes longer than a half: the
    // run is over within its seconds whatever the network does.
    const int halfMs = seconds * 1000 / 2;
    // With 60 seconds, halfMs is 30000: no request begins after 30 seconds and each may take 30 at
    // most, which makes 60. Giving one request more than half would break that sum.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(halfMs);
    account.timeoutMs = halfMs;
    std::string whyNot;
    std::optional<std::string> password = PasswordOf(account, whyNot);
    if (!password) return for_program::kFailed;
    account.password = std::move(*password);
    const std::unique_ptr<platform::caldav::Session> session =
        platform::caldav::Open(account, &whyNot);
    if (!session) return for_program::kFailed;
    // Collected in memory, because standard output must stay empty in this mode.
    std::ostringstream report;
    const ical::SyncResult r = ical::SyncCalendar(*session, account.url, Today(), report, deadline);
    // What the sync reports (conflicts, components left on the server) the program shows; lines
    // of an earlier sync it has not shown yet come first.
    if (!report.str().empty()) {
        const std::string path = DataFilePaths().directory + for_program::kReportFile;
        std::string text;
        // The earlier text is read in full first, since the write below replaces the whole file. A
        // missing file simply leaves `text` empty.
        if (std::ifstream earlier(path, std::ios::binary); earlier)
            text.assign(std::istreambuf_iterator<char>(earlier), std::istreambuf_iterator<char>());
        int replaced = 0;
        // The report file is kept in Windows-1252, so the UTF-8 report is converted before it is
        // added to the older lines.
        text += platform::ical::ToWindows1252(report.str(), &replaced);
        records::ReplaceFileContent(
            path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    }
    // Tested before `ok`: a sync can change records and then fail, and the program must still
    // learn that its records are different.
    if (r.recordsChanged) return for_program::kRecordsChanged;
    if (r.ok) return for_program::kNothingChanged;
    switch (r.status) {
        case Status::Offline:
            return for_program::kNotReached;
        case Status::Unauthorized:
            return for_program::kLoginRefused;
        case Status::Certificate:
            return for_program::kCertificate;
        default:
            return for_program::kFailed;
    }
}

int Sync(const std::vector<std::string>& args) {
    std::optional<int> forProgram;
    // Only these exact two arguments choose the program's mode; any other arguments go to SetUp,
    // which turns down what it does not know.
    if (args.size() == 2 && args[0] == for_program::kSwitch) {
        try {
            forProgram = std::stoi(args[1]);
        } catch (const std::exception&) {
            return Usage();
        }
        // Keeps the seconds within 1 to 600, so that the multiplication by 1000 in SyncForProgram
        // stays far from overflow.
        if (*forProgram < 1 || *forProgram > for_program::kLongestSeconds) return Usage();
    } else if (!args.empty()) {
        return SetUp(args);
    }
    platform::caldav::Account account;
    account.url = Setting(kUrlKey);
    account.user = Setting(kUserKey);
    account.caFile = Setting(kCaKey);
    account.ignoreSyncToken = Setting(kIgnoreTokenKey) == "1";
    // Comes before the check for an empty URL, which would print a message and return 1;
    // SyncForProgram answers that case with its own status.
    if (forProgram) return SyncForProgram(account, *forProgram);
    if (account.url.empty()) {
        std::cerr << "vog-ical: no CalDAV calendar is set up; see vog-ical sync --setup\n";
        return 1;
    }
    switch (TakeDataDirectory(kSyncHolder)) {
        case Taken::Yes:
            break;
        case Taken::Held:
            std::cout << kProgramSyncs << "\n";
            // Not an error: the running program does the syncing, so there is nothing left to do
            // here.
            return 0;
        case Taken::HeldByIcal:
            std::cerr << "vog-ical: " << kIcalRunning << "\n";
            return 1;
        case Taken::Failed:
            return 1;
    }
    // Follows the lock, as in Import, and comes before the password lookup and any request.
    if (!EventFileCanBeAddedTo()) return 1;
    std::string whyNot;
    std::optional<std::string> password = PasswordOf(account, whyNot);
    if (!password) {
        std::cerr << "vog-ical: the password cannot be read: " << whyNot << "\n";
        return 1;
    }
    account.password = std::move(*password);
    const std::unique_ptr<platform::caldav::Session> session =
        platform::caldav::Open(account, &whyNot);
    if (!session) {
        std::cerr << "vog-ical: " << whyNot << "\n";
        return 1;
    }
    const ical::SyncResult r = ical::SyncCalendar(*session, account.url, Today(), std::cout);
    // Printed even when the sync failed, because what was done before the failure stands.
    std::cout << "synced: " << r.sent << " sent, " << r.removedThere << " deleted there, "
              << r.received << " received, " << r.removedHere << " deleted here, " << r.conflicts
              << " conflicts\n";
    if (!r.ok) {
        std::cerr << "vog-ical: "
                  << (r.status == platform::caldav::Status::Ok ? r.error
                                                               : Explained({r.status, 0, r.error}))
                  << "; the next sync goes on from here\n";
        return 1;
    }
    return std::cout.flush() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    // Answered before anything is set up, so the help also works without a usable data directory.
    if (words.size() == 1 && (words.front() == "--help" || words.front() == "-h")) {
        std::cout << kUsage << kHelp;
        return std::cout.flush() ? 0 : 1;
    }
    if (words.empty()) return Usage();
    // The clock, the year table and the data paths are set up before any command runs: Today reads
    // the clock, and the commands take their file paths from DataFilePaths.
    if (!platform::clock::Init()) return kUsageError;
    BuildYearTable();
    if (!BuildDataPathsOfThisProgram()) {
        std::cerr << "vog-ical: the data directory cannot be found\n";
        return 1;
    }
    // The command word is dropped, so each command sees only its own arguments.
    const std::vector<std::string> rest(words.begin() + 1, words.end());
    if (words.front() == "export") return Export(rest);
    if (words.front() == "import") return Import(rest);
    if (words.front() == "sync") return Sync(rest);
    return Usage();
}
