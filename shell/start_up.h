// The pure parts of start-up: the command line's reset argument, and the program's directory and
// help path from the program file's full name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The command line is looked at up to this many characters.
inline constexpr std::size_t kCommandLineScanLength = 105;
// The program file's full name is fetched into a buffer of this size. Paths here are far longer
// than the 65 characters a program directory once had, so the buffer is generous.
inline constexpr std::size_t kModulePathBufferSize = 4096;
inline constexpr char kHelpFileName[] = "vog.hlp";

// True when an N (either case) comes before any "~" in the first 105 characters.
bool CommandLineResets(std::string_view commandLine);

struct ModulePaths {
    std::string dataDirectory;  // up to and including the last separator
    std::string helpPath;       // the directory and "vog.hlp", or "?" in place of the name
};
// Cuts the full name after its last '\\', '/' or ':'. The help file's name is appended when the
// separator's position plus 13 is below the buffer size, else "?" (a path that names no file).
ModulePaths ModulePathsOf(std::string_view moduleFileName);
