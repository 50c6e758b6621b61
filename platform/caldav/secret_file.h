// The password file for a desktop without a Secret Service: "caldav.secret" in the configuration
// directory, the user's own and readable by nobody else. One line per URL and user:
// URL, user and password separated by tabs, each with backslash, tab, CR and LF escaped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/caldav/caldav.h"

namespace platform::caldav::secret_file {

inline constexpr char kFileName[] = "caldav.secret";

// The file's path in `configDir`.
std::string PathIn(const std::string& configDir);

// Keeps the password for url and user, replacing the one kept before, through a crash-safe
// replacement of the whole file (created 0600). Refused when the file is not private.
Outcome Store(const std::string& configDir, const std::string& url, const std::string& user,
              const std::string& password);

// Takes the password for url and user out of the file, when the file holds one and may be used
// (a password since kept in the Secret Service must not come back from here). A file that
// cannot be used is left as it is; one holding the password that cannot be rewritten is a
// failure, told.
Outcome Forget(const std::string& configDir, const std::string& url, const std::string& user);

// The password kept for url and user; nothing, with the reason in `whyNot` when the file cannot
// be used (empty when none is kept).
std::optional<std::string> Lookup(const std::string& configDir, const std::string& url,
                                  const std::string& user, std::string* whyNot);

// One field escaped, and read back (nothing when an escape is not one of ours).
std::string Escaped(std::string_view text);
std::optional<std::string> Unescaped(std::string_view text);

}  // namespace platform::caldav::secret_file
