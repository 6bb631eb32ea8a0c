// Where Redis is: "HOST:PORT" or "unix:/PATH" (a socket), as given to --redis.
#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zd::directory {

struct RedisAddress {
    std::string host;       ///< empty for a socket
    std::uint16_t port = 0;
    std::string socketPath; ///< empty for TCP
    std::string text() const;
};

Result<RedisAddress> parseRedisAddress(std::string_view text);

} // namespace zd::directory
