/*
 * Applies changes key by key; keys not mentioned keep their values, and removing a missing key
 * does nothing.
 */
#include "platform/net/Value.h"

namespace zd::net {

void mergeProperties(PropertyTable& table, const PropertyTable& changes) {
    for (const auto& [key, value] : changes) {
        if (value.isAbsent())
            table.erase(key);
        else
            table.insert_or_assign(key, value);
    }
}

} // namespace zd::net
