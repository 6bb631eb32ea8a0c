// What a receiver learns about a call, a stream update or a creation besides its arguments.
#pragma once

#include <cstdint>

namespace zd::net {

struct MessageInfo {
    std::int32_t senderActor = 0; ///< stamped by the server; 0 for the room itself
    std::int32_t viewId = 0;
    double timestamp = 0;         ///< server time (seconds) when the server relayed it
};

} // namespace zd::net
