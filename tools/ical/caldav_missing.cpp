// The CalDAV calls for a build made without the CalDAV module: every one says so.
#include "platform/caldav/caldav.h"

namespace platform::caldav {

namespace {
constexpr char kMissing[] = "this build of Vog has no CalDAV module";
}  // namespace

std::unique_ptr<Session> Open(const Account&, std::string* whyNot) {
    if (whyNot) *whyNot = kMissing;
    return nullptr;
}

Outcome StorePassword(const std::string&, const std::string&, const std::string&,
                      const std::string&, SecretPlace*) {
    return {Status::ModuleMissing, 0, kMissing};
}

std::optional<std::string> LookupPassword(const std::string&, const std::string&,
                                          const std::string&, std::string* whyNot) {
    if (whyNot) *whyNot = kMissing;
    return std::nullopt;
}

}  // namespace platform::caldav
