// A backend for tests that run dialogs without a user: whenever the program waits for input with a
// dialog or message box on top, it answers OK; waiting with nothing to answer ends the run.
#pragma once

#include <optional>

#include "platform/core/backend.h"
#include "platform/core/windows.h"
#include "platform/win.h"

namespace vog_test {

inline constexpr int kRunStuck = 99;  // the RunEnded code when the program waits for nothing

class AnsweringBackend : public platform::core::Backend {
  public:
    const char* Name() const override { return "answering"; }
    void WaitForInput(std::optional<std::int64_t>) override {
        HWND top = platform::core::ActiveWindow();
        if (top == nullptr || !platform::core::IsDialog(top) || ++m_answers > kMaxAnswers) {
            throw platform::core::RunEnded{kRunStuck};
        }
        PostMessage(top, WM_COMMAND, IDOK, 0);
    }

  private:
    static constexpr int kMaxAnswers = 20;
    int m_answers = 0;
};

}  // namespace vog_test
