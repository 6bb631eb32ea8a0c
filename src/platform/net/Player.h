// A player of the current room as this client sees it: actor number, nickname, properties.
// The table changes only through the server's confirmed writes (and this client's own writes at once).
#pragma once

#include "platform/net/Value.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zd::net {

struct Player {
    std::int32_t actorNumber = 0;
    std::string nickname;
    bool isLocal = false;
    /// Left with a time to live: can come back with the same actor number and properties.
    bool isInactive = false;
    PropertyTable properties;

    /// The value of `key`, or nullptr when the key is absent.
    const Value* property(std::string_view key) const {
        auto it = properties.find(key);
        return it == properties.end() ? nullptr : &it->second;
    }
};

} // namespace zd::net
