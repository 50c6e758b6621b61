#include "shell/calendar_sync.h"

#include <array>
#include <string>

#include "common/dialog_conventions.h"
#include "common/shared_texts.h"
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

}  // namespace

bool SyncWithCalendarServer(HWND hwnd, SyncOccasion occasion) {
    SyncState& s = State();
    if (s.stuck || !ServerSetUp()) return false;
    s.lastSync = GetTickCount();
    s.synced = true;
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
        // The first tick after a start that did not sync (no server then): count from now.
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
