/*
 * Makes sure that one program at a time works on a data directory. `TakeDataDirectory` checks that
 * the directory is private, takes its lock, and only then announces itself and clears old work
 * files; every refusal shows a message and returns false. The holder's side is
 * `AnswerRaiseRequest`, which brings its window forward when a later start asks.
 */
#include "shell/one_writer.h"

#include <string>

#include "common/shared_texts.h"
#include "records/data_paths.h"
#include "shell/leftover_files.h"
#include "support/custom_controls.h"

namespace {

using shared_texts::kCaption;
constexpr char kAlreadyRunning[] = "Date Vog Is Already Running With These Files";
constexpr char kIcalChanging[] =
    "vog-ical Is Changing These Files\r\nTry Again When It Has Finished";
constexpr char kSharedDirectory[] = "The Data Directory Can Be Changed By Other Users:\r\n";
constexpr char kMakePrivate[] = "\r\nMake It Private (chmod 700) And Start Again";
constexpr char kNotLocked[] = "The Data Directory Cannot Be Locked:\r\n";

}  // namespace

bool TakeDataDirectory() {
    const std::string& directory = DataFilePaths().directory;
    if (!DataDirectoryIsPrivate(directory.c_str())) {
        const std::string text = kSharedDirectory + directory + kMakePrivate;
        CCLMessageBox(nullptr, text.c_str(), kCaption, MB_OK | MB_ICONSTOP);
        return false;
    }
    switch (LockDataDirectory(directory.c_str())) {
        case DATA_LOCK_TAKEN:
            break;
        case DATA_LOCK_HELD:
            // vog-ical has no window to bring up: it is only named.
            if (DataDirectoryHeldByIcal(directory)) {
                CCLMessageBox(nullptr, kIcalChanging, kCaption, MB_OK | MB_ICONINFORMATION);
                return false;
            }
            SendRaiseRequest(directory.c_str());
            CCLMessageBox(nullptr, kAlreadyRunning, kCaption, MB_OK | MB_ICONINFORMATION);
            return false;
        // Any result other than taken or held counts as a failure, and the text of the last error
        // is shown with the directory.
        default: {
            const std::string text = kNotLocked + directory + " " + FileErrorText(GetLastError());
            CCLMessageBox(nullptr, text.c_str(), kCaption, MB_OK | MB_ICONSTOP);
            return false;
        }
    }
    // Without its name or the socket a later start is still told; it only cannot bring this one
    // up.
    NameDataDirectoryHolder(kProgramHolder);
    ListenForRaise(directory.c_str());
    // Waits until the lock is held, because before that the work files could belong to another run
    // still writing them.
    RemoveLeftoverWorkFiles();
    return true;
}

void AnswerRaiseRequest(HWND mainWindow) {
    if (!IsWindow(mainWindow)) return;
    // Restoring comes first, since raising an icon alone would leave it minimized.
    if (IsIconic(mainWindow)) ShowWindow(mainWindow, SW_RESTORE);
    BringWindowToTop(mainWindow);
}
