#include "platform/backend/headless/headless_backend.h"

#include "platform/automation/driver.h"
#include "platform/core/descriptor_watch.h"

namespace platform::headless {

namespace {

class HeadlessBackend final : public core::Backend {
  public:
    explicit HeadlessBackend(bool lazyPainting) : m_lazyPainting(lazyPainting) {}
    const char* Name() const override { return "headless"; }
    bool PaintsEagerly() const override { return !m_lazyPainting; }
    void WaitForInput(std::optional<std::int64_t> deadlineMs) override {
        // What a watched descriptor brought (a raise request) comes before the script goes on.
        if (core::ServeDescriptors(0)) return;
        automation::OnIdle(deadlineMs);
    }

  private:
    bool m_lazyPainting;
};

}  // namespace

std::unique_ptr<core::Backend> MakeHeadlessBackend(bool lazyPainting) {
    return std::make_unique<HeadlessBackend>(lazyPainting);
}

}  // namespace platform::headless
