// A CalDAV server's answer: the input is the XML as it came. Whatever it holds, reading it ends
// with members or a reason, and every member's href resolves to a path on the collection's own
// server or to nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/caldav/module/dav_xml.h"
#include "platform/caldav/module/url.h"

using namespace platform::caldav::module;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::string why;
    static const auto collection = ParseCollectionUrl("https://dav.example/cal/", &why);
    fuzz::Check(collection.has_value(), "the collection URL parses");
    const auto answer = ParseMultistatus(body, &why);
    fuzz::Check(answer.has_value() || !why.empty(), "a refused answer says why");
    if (answer) {
        for (const DavResponse& r : answer->responses) {
            fuzz::Check(!r.href.empty(), "every member has an href");
            const auto path = ResolvePath(*collection, r.href);
            if (path) {
                fuzz::Check(!path->empty() && path->front() == '/', "a path is absolute");
                fuzz::Check(path->find_first_of(" \t\r\n\"<>") == std::string::npos,
                            "a path holds only URL bytes");
            }
        }
    }
    (void)ErrorConditions(body);
    return 0;
}
