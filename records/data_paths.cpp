/*
 * Holds one process-wide set of paths that the rest of the program reads by reference. A build
 * replaces the whole set. Before the first build and after a reset every path is empty, and
 * FileReplacement::Begin then passes no work file name.
 */
#include "records/data_paths.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "platform/win.h"

namespace {

DataPaths& State() {
    static DataPaths paths;
    return paths;
}

}  // namespace

void BuildDataPaths(std::string_view directory) {
    DataPaths paths;
    paths.directory = directory;
    // An empty directory stays empty, so the names are then relative to the current directory.
    if (!paths.directory.empty() && paths.directory.back() != '/') paths.directory += '/';
    const auto in = [&](const char* name) { return paths.directory + name; };
    paths.eventFile = in("vog.d8a");
    paths.oldEventFile = in("vog.sav");
    paths.workFile = in("vog.tmp");
    paths.ticklerFile = in("vog.tic");
    paths.clientFile = in("vog.cli");
    paths.computerLogFile = in("vog.cot");
    paths.alarmFile = in("vog.ala");
    paths.weeklyFile = in("vog.wee");
    State() = std::move(paths);
}

bool BuildDataPathsOfThisProgram() {
    constexpr std::size_t kPathRoom = 4096;
    std::vector<char> path(kPathRoom);
    const int length = GetModuleFileName(nullptr, path.data(), static_cast<int>(path.size()));
    // Clamping keeps a negative length from becoming a huge size.
    const std::string_view module(path.data(), static_cast<std::size_t>(std::max(length, 0)));
    const std::size_t slash = module.rfind('/');
    if (length <= 0 || slash == std::string_view::npos) return false;
    // Keeping the slash turns "/vog" into "/", not an empty directory.
    BuildDataPaths(module.substr(0, slash + 1));
    return true;
}

const DataPaths& DataFilePaths() {
    return State();
}

bool DataDirectoryHeldByIcal(const std::string& directory) {
    // Zeroed, so a call that writes nothing gives false.
    std::array<char, 64> holder{};
    GetDataDirectoryHolder(directory.c_str(), holder.data(), static_cast<int>(holder.size()));
    return std::string_view(holder.data()).starts_with(kIcalHolderPrefix);
}

namespace records {
void ResetDataPaths() {
    State() = DataPaths{};
}
// Call after BuildDataPaths, which sets the shared name again.
void UseUniqueWorkFiles() {
    State().workFile.clear();
}
}  // namespace records
