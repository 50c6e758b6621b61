#include "platform/backend/headless/headless_backend.h"

#include "platform/automation/driver.h"

namespace platform::headless {

namespace {

class HeadlessBackend final : public core::Backend {
  public:
    const char* Name() const override { return "headless"; }
    void WaitForInput(std::optional<std::int64_t> deadlineMs) override {
        automation::OnIdle(deadlineMs);
    }
};

}  // namespace

std::unique_ptr<core::Backend> MakeHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}

}  // namespace platform::headless
