#include "worklog/computer_log.h"

#include "calendar/today.h"
#include "common/options.h"
#include "common/shared_texts.h"
#include "records/data_paths.h"
#include "records/file_handle.h"
#include "records/replace_file.h"
#include "support/custom_controls.h"
#include "worklog/log_record.h"
#include "worklog/record_codecs.h"
#include "worklog/worklog_state.h"

namespace worklog {
namespace {

using shared_texts::kCaption;
constexpr const char* kDeleteCaption = shared_texts::kShortCaption;
constexpr char kForceLogOn[] = "Computer is logged on. Force another log-on?";
constexpr char kForceLogOff[] = "Computer is logged off. Force another log-off?";
constexpr char kDeleteQuestion[] = "If you continue, you will delete the computer log";
constexpr char kNotSaved[] = "An Error Occurred\r\nThe Computer Log Was NOT Saved";
constexpr char kNotDeleted[] = "An Error Occurred\r\nThe Computer Log Was NOT Deleted";

void Tell(HWND owner, const char* text) {
    CCLMessageBox(owner, text, kCaption, MB_OK | MB_ICONSTOP);
}

const std::string& LogPath() {
    return DataFilePaths().computerLogFile;
}

}  // namespace

std::int16_t ReadComputerLogState() {
    std::int16_t kind = kLogEmpty;
    records::FileHandle file = records::FileHandle::Open(LogPath().c_str(), OF_READ);
    constexpr auto kRecordSize = static_cast<std::int64_t>(kComputerLogRecordSize);
    // A file that did not open gets size -1, fails the test below and so still stores kLogEmpty as
    // the state.
    const std::int64_t size = file.IsOpen() ? file.Size() : -1;
    if (size >= kRecordSize) {
        // Integer division ignores a partial record at the end: a file of two and a half records
        // gives last = 1, the second record.
        const std::int64_t last = size / kRecordSize - 1;
        ComputerLogBytes bytes{};
        if (file.Seek(last * kRecordSize) && file.Read(bytes) == kRecordSize) {
            kind = DecodeComputerLog(bytes).kind;
        }
    }
    State().computerState = kind;
    return kind;
}

void ComputerLogRequest(HWND owner, std::int16_t kind) {
    ComputerLogRequest(owner, kind, Now());
}

bool ComputerLogRequest(HWND owner, std::int16_t kind, const Moment& at) {
    const ComputerLogRecord record{at.date, at.time, kind};
    const std::int16_t state = ReadComputerLogState();
    const char* question = nullptr;
    if (state == kLogOn && kind == kLogOn) question = kForceLogOn;
    if (state == kLogOff && kind == kLogOff) question = kForceLogOff;
    if (question && CCLMessageBox(owner, question, kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return false;
    }
    if (ComputerLogFile(LogPath()).Append(record)) {
        State().computerState = kind;
        return true;
    }
    Tell(owner, kNotSaved);
    ReadComputerLogState();  // the state stays what the file says
    return false;
}

void ToggleSaveComputerTime(HWND owner) {
    Options& o = Opt();
    const std::int16_t state = ReadComputerLogState();
    if (!o.computerLog) {
        o.computerLog = 1;
        // Requesting only the opposite of the state just read keeps the force question from
        // appearing during a toggle.
        if (state == kLogOff) ComputerLogRequest(owner, kLogOn);
    } else {
        o.computerLog = 0;
        if (state == kLogOn) ComputerLogRequest(owner, kLogOff);
    }
    if (!o.computerLog) o.autoComputerLogoff = 0;
}

bool DeleteComputerLog(HWND owner) {
    if (CCLMessageBox(owner, kDeleteQuestion, kDeleteCaption,
                      MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) {
        return false;
    }
    if (!records::ReplaceFileContent(LogPath(), ComputerLogBytes{})) {
        Tell(owner, kNotDeleted);
        return false;
    }
    State().computerState = kLogEmpty;
    Opt().computerLog = 0;
    Opt().autoComputerLogoff = 0;
    return true;
}

}  // namespace worklog
