// The help file the program carries with it, written to the help path when none is there.
#pragma once

#include <string>
#include <string_view>

// The bytes of the help file, compiled in at build time.
std::string_view EmbeddedHelpFile();

// Writes the help file at `path` when nothing is there; a file the user has is never touched.
// True when a help file is there afterwards.
bool InstallHelpFile(const std::string& path);
