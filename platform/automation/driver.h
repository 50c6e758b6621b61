// The automation driver: runs the script's next command whenever the program is idle, or, with no
// script, answers every dialog with its default button and ends the program once nothing is open.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation/script.h"
#include "platform/gdi/surface.h"
#include "platform/win.h"

namespace platform::automation {

// Where the transcript goes: a file, or standard output when the path is empty.
bool OpenTranscript(const std::string& path);
// False (and says so on standard error) when a line of the transcript could not be written.
bool CloseTranscript();

// Loads the script; returns false (and prints why) when it cannot be read or parsed.
bool LoadScript(const std::string& path);
void SetScript(std::vector<Command> commands);  // for tests
void ResetDriver();

// The idle moment: nothing queued and nothing due before `deadlineMs`.
void OnIdle(std::optional<std::int64_t> deadlineMs);
// A print job handed a page to the printer, or ended. After the script's `wait page` each page is
// an idle moment for the script until the job ends; otherwise a job runs through.
void OnSpool(gdi::SpoolMoment moment);

// The `show` lines of a window, as the transcript writes them.
std::vector<std::string> DescribeWindow(HWND hwnd, bool asMain);
// Writes a window as a PNG with a plain caption bar above it.
bool Screenshot(HWND hwnd, const std::string& path);

}  // namespace platform::automation
