// The process entry: the platform runs the program's WinMain with the command line.
#include <string>

#include "platform/platform.h"

int main(int argc, char** argv) {
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    return platform::Run(WinMain, commandLine);
}
