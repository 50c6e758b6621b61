#include "shell/leftover_files.h"

#include <array>
#include <string>

#include "common/program_state.h"
#include "platform/win.h"
#include "records/data_paths.h"

namespace {

constexpr char kProfileName[] = "vog.ini";
constexpr char kUidFileName[] = "vog.uid";
}  // namespace

void RemoveLeftoverWorkFiles() {
    const DataPaths& paths = DataFilePaths();
    const std::array<std::string, 9> files = {paths.eventFile,
                                              paths.ticklerFile,
                                              paths.clientFile,
                                              paths.computerLogFile,
                                              paths.alarmFile,
                                              paths.weeklyFile,
                                              paths.directory + kUidFileName,
                                              Program().helpPath,
                                              kProfileName};
    for (const std::string& file : files) DeleteLeftoverWorkFiles(file.c_str(), FALSE);
}
