/*
 * Reads the secret from one source only: a named file takes precedence and its failure is an
 * error, without falling back to the environment. With neither source the result is an empty
 * string, which verify refuses.
 */
#include "platform/ticket/TicketSecret.h"

#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace zd::ticket {

Result<std::string> loadSecret(const std::string& file) {
    std::string secret;
    std::string from;
    if (!file.empty()) {
        // Binary mode keeps the bytes as stored; line endings are trimmed below.
        std::ifstream in(file, std::ios::binary);
        if (!in) return Error{fmt::format("ticket secret file '{}' cannot be read", file)};
        std::stringstream text;
        text << in.rdbuf();
        secret = text.str();
        // A trailing newline from an editor or `echo` is not part of the secret.
        while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) secret.pop_back();
        from = fmt::format("ticket secret file '{}'", file);
    } else if (const char* env = std::getenv(kSecretVariable)) {
        secret = env;
        from = kSecretVariable;
    } else {
        return std::string();
    }
    // Measured after a file's line endings are trimmed, so they do not count towards the 16 bytes.
    if (secret.size() < kMinSecretBytes)
        return Error{fmt::format("{} holds fewer than {} bytes", from, kMinSecretBytes)};
    return secret;
}

} // namespace zd::ticket
