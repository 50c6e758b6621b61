// The start-up check of the data files: loads the alarm table, puts right what an interrupted
// change left, finds, creates or converts the event files, and creates the computer log and the
// Weekly+ file when they are missing. Every file made here goes through the crash-safe
// replacement, so a failed creation never leaves a partial file behind to be mistaken for a
// damaged one. An event file that is there but cannot be used is never taken for a missing one.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "alarms/alarms.h"
#include "calendar/date_types.h"
#include "calendar/today.h"
#include "common/dialog_conventions.h"
#include "common/options.h"
#include "common/shared_texts.h"
#include "events/due_scan.h"
#include "events/event_file.h"
#include "events/event_maintenance.h"
#include "events/event_record.h"
#include "records/data_paths.h"
#include "records/file_handle.h"
#include "records/replace_file.h"
#include "records/wait_cursor.h"
#include "recurring/weekly_file.h"
#include "shell/data_check.h"
#include "shell/data_check_slots.h"
#include "shell/help_install.h"
#include "support/custom_controls.h"
#include "worklog/worklog.h"

namespace {

using shared_texts::kCaption;
constexpr char kCreateQuestion[] = "Data File NOT Located. Create It ?";
constexpr char kMustBeCreated[] = "Data/Option File MUST Be Created";
constexpr char kRestored[] =
    "Your Events Were Restored From The Work File Of An Interrupted Change To\r\n";
constexpr char kKeptAside[] = "A Work File Left By An Interrupted Change Was Kept As\r\n";
constexpr char kNotMovedAside[] =
    "A Work File Left By An Interrupted Change Could Not Be Moved Aside:\r\n";
constexpr char kUnusable[] = "Your Event File Cannot Be Used:\r\n";
constexpr char kGoOnOrQuit[] =
    "\r\nNothing In It Was Changed. Choose OK To Go On Without It Or Cancel To Quit";
// Kept work files are numbered; past this many the user is told instead.
constexpr int kMostKeptWorkFiles = 999;
constexpr char kAlarmFileProblem[] = "Problem With Alarm File";
constexpr char kNotCreated[] = "An Error Occurred\r\nThis File Was NOT Created:\r\n";

// A fresh computer log holds one empty record.
constexpr std::size_t kComputerLogRecordSize = 10;

// Anything of that name counts: a folder or a pipe in a file's place is never replaced.
bool Exists(const std::string& path) {
    return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A missing file created holding `bytes`, through the crash-safe replacement.
bool CreateHolding(const std::string& path, std::span<const std::uint8_t> bytes) {
    return records::ReplaceFileContent(path, bytes);
}

// A missing event file created with its header record only.
bool CreateMissingEventFile(const std::string& path) {
    return CreateEventFile(path);
}

void Tell(HWND owner, const std::string& text) {
    CCLMessageBox(owner, text.c_str(), kCaption, MB_OK | MB_ICONINFORMATION);
}

// Whether `path` holds a whole event file of the current layout (its header says so and it ends
// on a record's boundary): what a replacement that was cut short before its rename leaves.
bool IsWholeEventFile(const std::string& path) {
    const events::EventFileState state = events::InspectEventFile(path);
    if (state.kind != events::EventFileKind::kCurrentLayout) return false;
    records::FileHandle file = records::FileHandle::Open(path.c_str(), OF_READ);
    const std::int64_t size = file.Size();
    return size > 0 && size % static_cast<std::int64_t>(events::kEventRecordSize) == 0;
}

// A work file left by a change that was cut short may be the only copy of the events (an older
// version deleted the event file before renaming the work file). It is never emptied or deleted:
// when the event file is missing and the work file is a whole event file, it becomes the event
// file; otherwise it is kept under a new name beside it. Either way the user is told.
void RecoverWorkFile(HWND owner) {
    const DataPaths& paths = DataFilePaths();
    // Only a plain file can be a work file this program wrote. A link, a folder or a device of
    // that name is left alone (it holds nothing of the user's that could be lost here); every
    // replacement then fails and says so, as the work file cannot be made.
    const DWORD kind = GetFileAttributes(paths.workFile.c_str());
    if (kind != FILE_ATTRIBUTE_NORMAL && kind != FILE_ATTRIBUTE_READONLY) return;
    if (!Exists(paths.eventFile) && IsWholeEventFile(paths.workFile) &&
        MoveFile(paths.workFile.c_str(), paths.eventFile.c_str())) {
        Tell(owner, kRestored + paths.eventFile);
        return;
    }
    for (int n = 1; n <= kMostKeptWorkFiles; ++n) {
        const std::string kept = paths.directory + "vog-kept-" + std::to_string(n) + ".tmp";
        if (Exists(kept)) continue;
        if (MoveFile(paths.workFile.c_str(), kept.c_str())) {
            Tell(owner, kKeptAside + kept);
            return;
        }
    }
    Tell(owner, kNotMovedAside + paths.workFile);
}

// An event file that is there but cannot be used: the user chooses to go on without it or quit,
// and nothing of it is changed either way.
int UnusableEventFile(HWND owner, const events::EventFileState& state) {
    const std::string text =
        kUnusable + DataFilePaths().eventFile + " " + state.reason + kGoOnOrQuit;
    if (CCLMessageBox(owner, text.c_str(), kCaption, MB_OKCANCEL | MB_ICONSTOP) != IDOK) {
        return kDataFilesUnusable;
    }
    return 0;
}

// The first start: the event file, then the options of a first start saved. False when either
// failed.
bool CreateFirstEventFile(HWND owner) {
    MessageBeep(0);
    if (CCLMessageBox(owner, kCreateQuestion, kCaption, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        return false;
    }
    const records::WaitCursor wait;
    if (!CreateMissingEventFile(DataFilePaths().eventFile)) return false;
    SetFirstStartOptions();
    return SaveOptions(owner) != 0;
}

// One read of the event file settles the moves a crash interrupted and finds today's due events
// for the start-up list, each from the same blocks; returns the file's whole records. The due
// events are kept only for a file of the current layout that was read through with nothing in it
// marked: a move put right changes the file, which the list then reads afresh.
std::int32_t SettleAndScan(const events::EventFileReader& file,
                           std::optional<events::DueScan>* due) {
    const std::int32_t records = file.Count();
    events::MoveMarks marks;
    if (due != nullptr && file.State().kind == events::EventFileKind::kCurrentLayout) {
        events::DueScan scan(Today(), records);
        if (file.ScanBlocks(marks, scan) && marks.Slots().empty()) *due = std::move(scan);
    } else {
        file.ScanBlocks(marks);
    }
    events::FinishInterruptedMoves(marks);
    return records;
}

// The slots of an existing event file, converted first when it is in an older layout (the
// converted file is then opened afresh).
int ExistingEventSlots(HWND owner, const events::EventFileReader& file,
                       std::optional<events::DueScan>* due) {
    const events::EventFileState& state = file.State();
    std::int32_t records = 0;
    if (state.kind == events::EventFileKind::kOldLayout) {
        if (!ConvertOldEvents(owner, state.version)) return kDataFilesUnusable;
        const events::EventFileReader converted(DataFilePaths().eventFile);
        records = SettleAndScan(converted, due);
    } else {
        records = SettleAndScan(file, due);
    }
    return records > 1 ? static_cast<int>(records - 1) : 0;
}

// The files beside a usable event file.
// A file the start creates that could not be written; the next start tries again.
void TellNotCreated(HWND owner, const std::string& path) {
    const std::string text = kNotCreated + path;
    CCLMessageBox(owner, text.c_str(), kCaption, MB_OK | MB_ICONSTOP);
}

void CreateCompanionFiles(HWND owner) {
    const DataPaths& paths = DataFilePaths();
    if (!Exists(paths.oldEventFile) && !CreateMissingEventFile(paths.oldEventFile)) {
        TellNotCreated(owner, paths.oldEventFile);
    }
    CheckClientFile(owner);
    if (!Exists(paths.computerLogFile)) {
        constexpr std::array<std::uint8_t, kComputerLogRecordSize> kEmptyLogRecord{};
        if (!CreateHolding(paths.computerLogFile, kEmptyLogRecord)) {
            TellNotCreated(owner, paths.computerLogFile);
        }
    }
}

void CreateWeeklyFile(HWND owner) {
    const std::string& path = DataFilePaths().weeklyFile;
    if (Exists(path)) return;
    // A fresh Weekly+ file holds its reserved blank record only.
    if (!CreateHolding(path, recurring::ReservedWeeklyRecord())) TellNotCreated(owner, path);
}

// The event file found, created or converted: its slots, or kDataFilesUnusable. The file is
// inspected, settled and counted through one opening.
int CheckEventFile(HWND owner, std::optional<events::DueScan>* due) {
    const events::EventFileReader file(DataFilePaths().eventFile);
    const events::EventFileState& state = file.State();
    switch (state.kind) {
        case events::EventFileKind::kMissing:
            if (!CreateFirstEventFile(owner)) {
                CCLMessageBox(owner, kMustBeCreated, kCaption, MB_OK | MB_ICONSTOP);
                return kDataFilesUnusable;
            }
            return 0;
        case events::EventFileKind::kUnreadable:
        case events::EventFileKind::kDamaged:
            return UnusableEventFile(owner, state);
        case events::EventFileKind::kOldLayout:
        case events::EventFileKind::kCurrentLayout:
            return ExistingEventSlots(owner, file, due);
    }
    return 0;
}

}  // namespace

int CheckDataFileSlots(HWND owner, std::optional<events::DueScan>* due) {
    if (!LoadAlarmTable())
        CCLMessageBox(owner, kAlarmFileProblem, kCaption, MB_OK | MB_ICONQUESTION);
    RecoverWorkFile(owner);
    const int result = CheckEventFile(owner, due);
    if (result != kDataFilesUnusable) {
        CreateCompanionFiles(owner);
        const std::string& help = HelpPath();
        if (!help.empty() && !InstallHelpFile(help)) TellNotCreated(owner, help);
    }
    CreateWeeklyFile(owner);
    return result;
}

int CheckDataFiles(HWND owner, std::optional<events::DueScan>* due) {
    return CheckDataFileSlots(owner, due) == kDataFilesUnusable ? 0 : 1;
}
