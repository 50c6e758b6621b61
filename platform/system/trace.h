// The transcript sink: every part of the platform reports what a person would see through Trace;
// the automation driver decides where the lines go (a file, standard output, or nowhere).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform::trace {

// Writes one transcript line (without its newline). Does nothing until a sink is set.
void Line(std::string_view line);
void SetSink(std::function<void(std::string_view)> sink);

// A Windows-1252 text as a transcript string: UTF-8 in double quotes, with \" \\ \r \n \t escapes.
std::string Quote(std::string_view text1252);

}  // namespace platform::trace
