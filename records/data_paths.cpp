#include "records/data_paths.h"

namespace {

DataPaths& State() {
    static DataPaths paths;
    return paths;
}

}  // namespace

void BuildDataPaths(std::string_view directory) {
    DataPaths paths;
    paths.directory = directory;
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

const DataPaths& DataFilePaths() {
    return State();
}

namespace records {
void ResetDataPaths() {
    State() = DataPaths{};
}
void UseUniqueWorkFiles() {
    State().workFile.clear();
}
}  // namespace records
