/*
 * Reads an address as either a socket path or a host and port, and writes it back in the same
 * form.
 */
#include "platform/directory/RedisAddress.h"

#include <fmt/format.h>

#include <charconv>

namespace zd::directory {

std::string RedisAddress::text() const {
    return socketPath.empty() ? fmt::format("{}:{}", host, port) : "unix:" + socketPath;
}

Result<RedisAddress> parseRedisAddress(std::string_view text) {
    RedisAddress a;
    if (text.starts_with("unix:")) {
        a.socketPath = std::string(text.substr(5));
        if (a.socketPath.empty()) return Error{"--redis unix: needs a socket path"};
        return a;
    }
    // The last colon splits the text, so "::1:6379" gives host "::1" and port 6379.
    auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return Error{fmt::format("--redis expects HOST:PORT or unix:PATH, got '{}'", text)};
    unsigned port = 0;
    auto digits = text.substr(colon + 1);
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // Parsing stops at the first non-digit, so "6379x" is caught by p falling short of the end.
    // The range is checked before the cast to 16 bits, which would turn 65536 into 0.
    if (ec != std::errc() || p != digits.data() + digits.size() || port == 0 || port > 65535)
        return Error{fmt::format("--redis port '{}' is not a port number", digits)};
    a.host = std::string(text.substr(0, colon));
    a.port = static_cast<std::uint16_t>(port);
    return a;
}

} // namespace zd::directory
