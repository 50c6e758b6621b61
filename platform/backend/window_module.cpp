/*
 * Finds and opens the window module at most once per run. Load does the work and keeps the
 * outcome, good or bad, in one static state; Loaded only reads that state.
 */
#include "platform/backend/window_module.h"

#include "platform/system/module_file.h"

namespace platform::window_module {

namespace {

const Entry* Open(std::string* whyNot) {
    return system::OpenModuleTable<Entry>(kFileName, kEntrySymbol, "window module", kVersion,
                                          whyNot);
}

struct LoadState {
    bool tried = false;
    const Entry* entry = nullptr;
    std::string whyNot;
};

LoadState& State() {
    static LoadState state;
    return state;
}

}  // namespace

std::vector<std::string> Candidates(std::string_view programDir) {
    return system::ModuleCandidates(programDir, kFileName);
}

const Entry* Load(std::string* whyNot) {
    LoadState& state = State();
    if (!state.tried) {
        // Set whatever Open returns, so a failure is not tried again: later calls get null and the
        // same stored reason.
        state.tried = true;
        state.entry = Open(&state.whyNot);
    }
    if (state.entry == nullptr && whyNot != nullptr) *whyNot = state.whyNot;
    return state.entry;
}

const Entry* Loaded() {
    return State().entry;
}

}  // namespace platform::window_module
