/*
 * Reads each .rc file directly inside the source tree's resources directory whole and parses it
 * into a script for the resource tests.
 */
#include "tests/resources/program_scripts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::vector<platform::resource::Script> ProgramScripts() {
    const char* source = std::getenv("VOG_SOURCE_DIR");
    std::vector<fs::path> files;
    // Without VOG_SOURCE_DIR the result is empty and no failure is recorded here, so callers check
    // for that.
    if (source) {
        for (const auto& entry : fs::directory_iterator(fs::path(source) / "resources"))
            if (entry.path().extension() == ".rc") files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting keeps scripts and failures in the same
    // order on each run.
    std::sort(files.begin(), files.end());
    std::vector<platform::resource::Script> scripts;
    for (const fs::path& file : files) {
        platform::resource::ParseError error;
        auto script = platform::resource::Parse(Read(file), &error);
        if (!script) {
            // Non-fatal, so the remaining files still get parsed.
            ADD_FAILURE() << file.filename().string() << ":" << error.line << ": " << error.message;
            continue;
        }
        scripts.push_back(std::move(*script));
    }
    return scripts;
}
