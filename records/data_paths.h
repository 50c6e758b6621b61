// The full paths of the program's data files, all in the program's data directory.
#pragma once

#include <string>
#include <string_view>

struct DataPaths {
    std::string directory;        // with its trailing separator
    std::string eventFile;        // "vog.d8a"
    std::string oldEventFile;     // "vog.sav"
    std::string workFile;         // "vog.tmp"
    std::string ticklerFile;      // "vog.tic"
    std::string clientFile;       // "vog.cli"
    std::string computerLogFile;  // "vog.cot"
    std::string alarmFile;        // "vog.ala"
    std::string weeklyFile;       // "vog.wee"
};

// Forms every path as directory + name; a directory without a trailing '/' gets one.
void BuildDataPaths(std::string_view directory);
const DataPaths& DataFilePaths();
// Forms the paths in the directory of the running program's file (the platform places it in the
// data directory), as the program itself does: the tools beside it use this. False when that
// file cannot be named.
bool BuildDataPathsOfThisProgram();

// The names the writers of a data directory give themselves in its lock file while they hold it
// (NameDataDirectoryHolder), and the start of every name vog-ical gives itself.
inline constexpr char kProgramHolder[] = "vog";
inline constexpr char kImportHolder[] = "vog-ical import";
inline constexpr std::string_view kIcalHolderPrefix = "vog-ical";
// Whether the holder of `directory`'s lock named itself as vog-ical (one that wrote no name is
// taken for the program).
bool DataDirectoryHeldByIcal(const std::string& directory);

namespace records {
void ResetDataPaths();
// A tool that writes beside a running-or-not program gives each work file a unique name of its
// own ("vog.d8a.XXXXXX") instead of the program's one "vog.tmp": a leftover of a killed run then
// never blocks the next one and is plainly a copy (the program's start removes it).
void UseUniqueWorkFiles();
}  // namespace records
