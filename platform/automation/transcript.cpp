// The transcript: one line per event, flushed at once so that nothing is lost when a run ends.
#include <cstdio>
#include <memory>

#include "platform/automation/driver.h"
#include "platform/system/trace.h"

namespace platform::automation {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f && f != stdout) std::fclose(f);
    }
};

std::unique_ptr<std::FILE, FileCloser>& Out() {
    static std::unique_ptr<std::FILE, FileCloser> out;
    return out;
}

}  // namespace

bool OpenTranscript(const std::string& path) {
    if (path.empty()) {
        Out().reset(stdout);
    } else {
        std::FILE* f = std::fopen(path.c_str(), "w");
        if (!f) {
            std::fprintf(stderr, "vog: cannot write the transcript %s\n", path.c_str());
            return false;
        }
        Out().reset(f);
    }
    trace::SetSink([](std::string_view line) {
        std::FILE* f = Out().get();
        if (!f) return;
        std::fwrite(line.data(), 1, line.size(), f);
        std::fputc('\n', f);
        std::fflush(f);
    });
    return true;
}

void CloseTranscript() {
    trace::SetSink(nullptr);
    Out().reset();
}

}  // namespace platform::automation
