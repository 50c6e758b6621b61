// The program's own modules (shared objects loaded at run time): where they are looked for and
// how one is opened, for every module alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::system {

// The directory of the running program, with a trailing '/'; empty when the kernel does not say.
std::string ProgramDir();

// Where a module `fileName` is looked for, first to last, for a program in `programDir`: beside
// it (the build tree), then the install directory relative to it.
std::vector<std::string> ModuleCandidates(std::string_view programDir, std::string_view fileName);

// Opens the first candidate that exists, every symbol bound now (a module that does not fit the
// program fails here with the linker's reason), and gives the address of its entry symbol
// `entrySymbol` (the function that returns the module's entry table), with the module's path in
// `path`. Null, with the reason in `whyNot` naming the module by `what` ("window module"), when
// there is no such module or it lacks the symbol. The handle is never closed: what the module
// makes lives until the process ends.
void* OpenModule(std::string_view fileName, const char* entrySymbol, std::string_view what,
                 std::string* path, std::string* whyNot);

// The entry table of a module whose entry symbol returns a `const Table*` holding an `int
// version`: null, with the reason in `whyNot`, when OpenModule finds none, the entry gives none,
// or its version is not `version` (a module of another build).
template <class Table>
const Table* OpenModuleTable(std::string_view fileName, const char* entrySymbol,
                             std::string_view what, int version, std::string* whyNot) {
    std::string path;
    void* symbol = OpenModule(fileName, entrySymbol, what, &path, whyNot);
    if (symbol == nullptr) return nullptr;
    using EntryProc = const Table* (*)();
    const Table* table = reinterpret_cast<EntryProc>(symbol)();
    if (table == nullptr) {
        *whyNot = path + " is not a " + std::string(what) + " (no " + entrySymbol + ")";
        return nullptr;
    }
    if (table->version != version) {
        *whyNot = path + " is version " + std::to_string(table->version) + ", the program needs " +
                  std::to_string(version);
        return nullptr;
    }
    return table;
}

}  // namespace platform::system
