#include "platform/net/EnetRuntime.h"

#include <enet/enet.h>

#include <cstdlib>

namespace zd::net {

bool ensureEnet() {
    static const bool ok = [] {
        if (enet_initialize() != 0) return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    return ok;
}

} // namespace zd::net
