// The transcript: one line per event, flushed at once so that nothing is lost when a run ends.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/automation/driver.h"
#include "platform/system/trace.h"

namespace platform::automation {

namespace {

// Standard output may sit in the same pointer as a file of ours, but it belongs to the process and
// must stay open.
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f && f != stdout) std::fclose(f);
    }
};

std::unique_ptr<std::FILE, FileCloser>& Out() {
    static std::unique_ptr<std::FILE, FileCloser> out;
    return out;
}

struct Sink {
    std::string path;
    bool lost = false;  // a line did not reach the transcript
};

Sink& S() {
    static Sink sink;
    return sink;
}

}  // namespace

bool OpenTranscript(const std::string& path) {
    S() = Sink{path.empty() ? "on standard output" : path, false};
    if (path.empty()) {
        Out().reset(stdout);
    } else {
        std::FILE* f = std::fopen(path.c_str(), "w");
        if (!f) {
            std::fputs(("vog: cannot write the transcript " + path + "\n").c_str(), stderr);
            return false;
        }
        Out().reset(f);
    }
    trace::SetSink([](std::string_view line) {
        std::FILE* f = Out().get();
        if (!f) return;
        // A short write, a missing newline or a failed flush each count as a loss. The flag stays
        // set through later good lines and is reported by CloseTranscript.
        const bool written = std::fwrite(line.data(), 1, line.size(), f) == line.size() &&
                             std::fputc('\n', f) != EOF && std::fflush(f) == 0;
        if (!written) S().lost = true;
    });
    return true;
}

bool CloseTranscript() {
    // The sink goes first, so that no trace line can reach a file that is being closed.
    trace::SetSink(nullptr);
    std::FILE* f = Out().get();
    bool lost = S().lost;
    if (f != nullptr && f != stdout) {
        // release() keeps the deleter from closing the file a second time, and fclose stands
        // before `|| lost` so that it runs even after an earlier loss.
        lost = std::fclose(Out().release()) != 0 || lost;
    } else if (f != nullptr) {
        lost = std::fflush(f) != 0 || lost;
        Out().reset();
    }
    if (lost) {
        std::fputs(("vog: the transcript " + S().path + " could not be written whole\n").c_str(),
                   stderr);
    }
    S() = Sink{};
    return !lost;
}

}  // namespace platform::automation
