// The start-up check of the data files: loads the alarm table, finds, creates or converts the
// event files, and creates the computer log and the Weekly+ file when they are missing. Every file
// made here is written whole into the work file first and only then renamed to its name, so a
// failed creation never leaves a partial file behind to be mistaken for a damaged one.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "alarms/alarms.h"
#include "calendar/date_types.h"
#include "common/dialog_conventions.h"
#include "common/options.h"
#include "events/event_file.h"
#include "events/event_maintenance.h"
#include "events/event_record.h"
#include "records/data_paths.h"
#include "records/file_handle.h"
#include "records/wait_cursor.h"
#include "recurring/weekly_file.h"
#include "shell/data_check.h"
#include "shell/data_check_slots.h"
#include "shell/help_install.h"
#include "support/custom_controls.h"
#include "worklog/worklog.h"

namespace {

constexpr char kCaption[] = "Date Vog";
constexpr char kCreateQuestion[] = "Data File NOT Located. Create It ?";
constexpr char kMustBeCreated[] = "Data/Option File MUST Be Created";
constexpr char kAlarmFileProblem[] = "Problem With Alarm File";

// A fresh computer log holds one empty record.
constexpr std::size_t kComputerLogRecordSize = 10;

bool Exists(const std::string& path) {
    return records::FileHandle::Open(path.c_str(), OF_READ).IsOpen();
}

// Puts the finished work file in place of the missing file at `path`; the work file is removed
// when that fails.
bool MoveWorkFileTo(const std::string& path) {
    const std::string& work = DataFilePaths().workFile;
    if (MoveFile(work.c_str(), path.c_str())) return true;
    DeleteFile(work.c_str());
    return false;
}

// A missing file created holding `bytes`.
bool CreateHolding(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string& work = DataFilePaths().workFile;
    bool written = false;
    {
        records::FileHandle file = records::FileHandle::Create(work.c_str());
        written = file.IsOpen() && file.WriteAll(bytes) && file.Close();
    }
    if (!written) {
        DeleteFile(work.c_str());
        return false;
    }
    return MoveWorkFileTo(path);
}

// A missing event file created with its header record only.
bool CreateMissingEventFile(const std::string& path) {
    if (!CreateEventFile(DataFilePaths().workFile)) {
        DeleteFile(DataFilePaths().workFile.c_str());
        return false;
    }
    return MoveWorkFileTo(path);
}

// The first start: the event file, then the options of a first start saved. False when either
// failed.
bool CreateFirstEventFile(HWND owner) {
    MessageBeep(0);
    if (BWCCMessageBox(owner, kCreateQuestion, kCaption, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        return false;
    }
    const records::WaitCursor wait;
    if (!CreateMissingEventFile(DataFilePaths().eventFile)) return false;
    SetFirstStartOptions();
    return SaveOptions(owner) != 0;
}

// The slots of an existing event file, converted first when it is in an older layout.
int ExistingEventSlots(HWND owner) {
    const int version = EventFileVersion();
    if (version < events::kFirstCurrentLayoutVersion && !ConvertOldEvents(owner, version)) {
        return kDataFilesUnusable;
    }
    const std::int32_t records = CountRecords(DataFilePaths().eventFile);
    return records > 1 ? static_cast<int>(records - 1) : 0;
}

// The files beside a usable event file.
void CreateCompanionFiles(HWND owner) {
    const DataPaths& paths = DataFilePaths();
    if (!Exists(paths.oldEventFile)) CreateMissingEventFile(paths.oldEventFile);
    CheckClientFile(owner);
    if (!Exists(paths.computerLogFile)) {
        constexpr std::array<std::uint8_t, kComputerLogRecordSize> kEmptyLogRecord{};
        CreateHolding(paths.computerLogFile, kEmptyLogRecord);
    }
}

void CreateWeeklyFile() {
    const std::string& path = DataFilePaths().weeklyFile;
    if (Exists(path)) return;
    // A fresh Weekly+ file holds its reserved blank record only.
    CreateHolding(path, recurring::ReservedWeeklyRecord());
}

}  // namespace

int CheckDataFileSlots(HWND owner) {
    if (!LoadAlarmTable())
        BWCCMessageBox(owner, kAlarmFileProblem, kCaption, MB_OK | MB_ICONQUESTION);
    int result = 0;
    if (!Exists(DataFilePaths().eventFile)) {
        if (!CreateFirstEventFile(owner)) {
            BWCCMessageBox(owner, kMustBeCreated, kCaption, MB_OK | MB_ICONSTOP);
            result = kDataFilesUnusable;
        }
    } else {
        result = ExistingEventSlots(owner);
    }
    if (result != kDataFilesUnusable) {
        CreateCompanionFiles(owner);
        InstallHelpFile(HelpPath());
    }
    CreateWeeklyFile();
    return result;
}

int CheckDataFiles(HWND owner) {
    return CheckDataFileSlots(owner) == kDataFilesUnusable ? 0 : 1;
}
