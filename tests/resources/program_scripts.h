// The program's resource scripts (resources/*.rc under VOG_SOURCE_DIR), parsed as the build
// compiles them in; a script that does not parse is a test failure.
#pragma once

#include <vector>

#include "platform/resource/resource.h"

std::vector<platform::resource::Script> ProgramScripts();
