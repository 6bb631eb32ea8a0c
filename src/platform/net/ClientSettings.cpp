/*
 * Splits a "HOST:PORT" text and stores both halves in the settings; they are assigned only after
 * every check has passed, so a refused text leaves the old address in place.
 */
#include "platform/net/ClientSettings.h"

#include <charconv>
#include <fmt/format.h>

namespace zd::net {

Result<void> ClientSettings::setServer(std::string_view hostAndPort) {
    // Searching from the right lets the host contain colons: "::1:7000" gives host "::1" and port
    // 7000.
    auto colon = hostAndPort.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return Error{fmt::format("server address '{}' is not HOST:PORT", hostAndPort)};
    std::string_view portText = hostAndPort.substr(colon + 1);
    unsigned value = 0;
    auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
    // The end check refuses trailing characters: "80x" parses as 80 but stops before the x. An
    // empty port fails in from_chars itself.
    if (ec != std::errc{} || end != portText.data() + portText.size() || value == 0 || value > 65535)
        return Error{fmt::format("server address '{}' has no valid port", hostAndPort)};
    host = std::string(hostAndPort.substr(0, colon));
    port = static_cast<std::uint16_t>(value);
    return {};
}

} // namespace zd::net
