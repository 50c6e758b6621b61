#include "shell/calendar_sync.h"

#include <array>
#include <string>

#include "common/dialog_conventions.h"
#include "common/shared_texts.h"
#include "records/data_paths.h"
#include "records/file_handle.h"
#include "support/custom_controls.h"

namespace {

using shared_texts::kCaption;

constexpr char kSettingsFile[] = "vog.ini";
constexpr char kSection[] = "CalDAV";
constexpr char kUrlKey[] = "Url";
constexpr char kProgram[] = "vog-ical";
// The seconds the sync may take; the wait allows for the run's start and the files it writes
// after its last request, then as long again before the program stops waiting.
constexpr char kArguments[] = "sync --for-program 3";
constexpr DWORD kWaitMs = 5000;
constexpr DWORD kLongestWaitMs = 30000;
constexpr DWORD kPeriodMs = 15u * 60u * 1000u;
constexpr int kPathSize = 4096;
constexpr UINT kFirstTask = 32;  // StartProgram's results below it are errors

constexpr char kLoginRefusedText[] =
    "The calendar server refused the login, so Date Vog does not sync with it. Set it up again "
    "with \"vog-ical sync --setup\".";
constexpr char kCertificateText[] =
    "The calendar server's certificate cannot be verified, so Date Vog does not sync with it. A "
    "private certificate authority is given with \"vog-ical sync --setup URL --ca FILE\".";
constexpr char kCannotStartText[] =
    "Date Vog cannot sync with the calendar server: vog-ical cannot be started beside it.";

constexpr char kReportHeading[] = "The sync with the calendar server:\n";
// The most of a report a message box shows; the rest is cut with "...".
constexpr std::size_t kLongestReport = 1500;

struct SyncState {
    DWORD lastSync = 0;
    bool synced = false;  // lastSync is set
    bool stuck = false;   // a run that did not end in time: no other starts this run
    bool toldLogin = false, toldCertificate = false, toldCannotStart = false;
};

SyncState& State() {
    static SyncState state;
    return state;
}

bool ServerSetUp() {
    std::array<char, 2> url{};
    return GetPrivateProfileString(kSection, kUrlKey, "", url.data(), url.size(), kSettingsFile) >
           0;
}

void TellOnce(HWND hwnd, SyncOccasion occasion, bool& told, const char* text) {
    if (told || occasion == SyncOccasion::kExit) return;
    told = true;
    CCLMessageBox(hwnd, text, kCaption, MB_OK | MB_ICONEXCLAMATION);
}

// Shows what the last sync reported and deletes it; at exit it stays for the next start.
void ShowReport(HWND hwnd, SyncOccasion occasion) {
    if (occasion == SyncOccasion::kExit) return;
    const std::string path = DataFilePaths().directory + calendar_sync::kReportFile;
    if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    records::FileHandle file = records::FileHandle::Open(path.c_str(), OF_READ);
    if (!file.IsOpen()) return;
    const records::FileBytes bytes = records::ReadRest(file, 0);
    file.Close();
    if (!bytes.ok || !DeleteFile(path.c_str()) || bytes.bytes.empty()) return;
    std::string text(kReportHeading);
    text.append(bytes.bytes.begin(), bytes.bytes.end());
    if (text.size() > kLongestReport) text = text.substr(0, kLongestReport) + "...";
    CCLMessageBox(hwnd, text.c_str(), kCaption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

bool SyncWithCalendarServer(HWND hwnd, SyncOccasion occasion) {
    SyncState& s = State();
    s.lastSync = GetTickCount();
    s.synced = true;
    if (s.stuck || !ServerSetUp()) return false;
    std::array<char, kPathSize> program{};
    const UINT task = ProgramBeside(kProgram, program.data(), kPathSize) > 0
                          ? StartProgram(program.data(), kArguments, nullptr)
                          : 0;
    if (task < kFirstTask) {
        TellOnce(hwnd, occasion, s.toldCannotStart, kCannotStartText);
        return false;
    }
    int status = WaitForProgram(task, kWaitMs);
    if (status < 0) status = WaitForProgram(task, kLongestWaitMs);
    if (status < 0) {
        // It may still write the records: no sync starts beside it, and its end is ignored.
        s.stuck = true;
        return false;
    }
    ShowReport(hwnd, occasion);
    switch (status) {
        case calendar_sync::kRecordsChanged:
            return true;
        case calendar_sync::kLoginRefused:
            TellOnce(hwnd, occasion, s.toldLogin, kLoginRefusedText);
            return false;
        case calendar_sync::kCertificate:
            TellOnce(hwnd, occasion, s.toldCertificate, kCertificateText);
            return false;
        default:
            return false;
    }
}

void SyncWhenDue(HWND hwnd) {
    SyncState& s = State();
    if (s.synced && GetTickCount() - s.lastSync < kPeriodMs) return;
    if (!s.synced) {
        // A tick before the start-up tried a sync: the quarter of an hour counts from now.
        s.lastSync = GetTickCount();
        s.synced = true;
        return;
    }
    const HWND active = GetActiveWindow();
    if (GetDialogMode() != kModeNone || (active != nullptr && active != hwnd)) return;
    if (SyncWithCalendarServer(hwnd, SyncOccasion::kPeriodic)) InvalidateRect(hwnd, nullptr, TRUE);
}

void ResetCalendarSync() {
    State() = SyncState{};
}
