/*
 * Collects the paths of the files the program rewrites and has the leftover work files of each one
 * deleted, then does the same for the printer file if one is named. It must run only under the
 * data directory's lock, since a running program's work files would otherwise be at risk.
 */
#include "shell/leftover_files.h"

#include <array>
#include <string>

#include "common/program_state.h"
#include "platform/win.h"
#include "print/print_job.h"
#include "records/data_paths.h"

namespace {

constexpr char kProfileName[] = "vog.ini";
constexpr char kUidFileName[] = "vog.uid";
}  // namespace

void RemoveLeftoverWorkFiles() {
    const DataPaths& paths = DataFilePaths();
    // The directory is joined to the file name without a separator, so it has to bring its own.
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
    // Print jobs to the printer file that were killed: only those of a file win.ini names.
    if (const auto printed = print::NamedPrinterFile())
        DeleteLeftoverWorkFiles(printed->c_str(), TRUE);
}
