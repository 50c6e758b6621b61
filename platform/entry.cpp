// The process entry: the platform runs the program's WinMain with the command line.
#include <string>

#include "platform/platform.h"

// A program without command-line answers of its own starts on every command line.
[[gnu::weak]] int ProgramCommandLine(LPCSTR /*commandLine*/) {
    return -1;
}

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    if (const int code = ProgramCommandLine(commandLine.c_str()); code >= 0) return code;
    return platform::Run(WinMain, commandLine);
}
