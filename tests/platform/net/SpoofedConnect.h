// A bare ENet connection request from a given loopback address that is never followed
// up, as a datagram with a forged source address would be: it holds a server slot half-open.
#pragma once

#include <cstdint>
#include <string>

namespace zd::net::test {

/// Sends one connection request to 127.0.0.1:`port` from `from` (a 127.x.y.z address).
bool sendHalfOpenConnect(std::uint16_t port, const std::string& from, std::uint32_t connectId);

} // namespace zd::net::test
