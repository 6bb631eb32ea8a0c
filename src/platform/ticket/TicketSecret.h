// Where the lobby and the room servers find their shared secret: a file named on the
// command line, or the environment variable ZD_TICKET_SECRET. The secret itself is never
// printed; errors name only where it was looked for.
#pragma once

#include "platform/core/Result.h"

#include <string>

namespace zd::ticket {

inline constexpr const char* kSecretVariable = "ZD_TICKET_SECRET";
inline constexpr std::size_t kMinSecretBytes = 16;

/// The secret from `file` when given, else from the environment; empty when neither is set.
/// A file that cannot be read, or a secret shorter than kMinSecretBytes, is an error.
Result<std::string> loadSecret(const std::string& file);

} // namespace zd::ticket
