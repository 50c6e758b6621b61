#include "platform/caldav/module_loader.h"

#include <mutex>

#include "platform/system/module_file.h"

namespace platform::caldav::module {

namespace {

const VogCaldavEntry* Find(std::string* whyNot) {
    return system::OpenModuleTable<VogCaldavEntry>(kFileName, kEntrySymbol, "the CalDAV module",
                                                   kVersion, whyNot);
}

}  // namespace

std::vector<std::string> Candidates(std::string_view programDir) {
    return system::ModuleCandidates(programDir, kFileName);
}

const VogCaldavEntry* Load(std::string* whyNot) {
    static std::once_flag once;
    static const VogCaldavEntry* entry = nullptr;
    static std::string problem;
    std::call_once(once, [] { entry = Find(&problem); });
    if (entry == nullptr && whyNot != nullptr) *whyNot = problem;
    return entry;
}

}  // namespace platform::caldav::module
