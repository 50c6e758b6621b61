// The transcript sink and the quoting of texts for it. Control characters other than CR, LF and
// tab are written unchanged: the transcript escapes only what its readers unescape, and only CR
// and LF could break a line apart.
#include "platform/system/trace.h"

#include <utility>

#include "platform/system/codepage.h"

namespace platform::trace {
namespace {

std::function<void(std::string_view)>& Sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}

}  // namespace

void Line(std::string_view line) {
    if (Sink()) Sink()(line);
}

void SetSink(std::function<void(std::string_view)> sink) {
    Sink() = std::move(sink);
}

std::string Quote(std::string_view text1252) {
    const std::string utf8 = codepage::ToUtf8(text1252);
    std::string out;
    out.reserve(utf8.size() + 2);
    out.push_back('"');
    for (const char c : utf8) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out.push_back(c);
                break;
        }
    }
    out.push_back('"');
    return out;
}

}  // namespace platform::trace
