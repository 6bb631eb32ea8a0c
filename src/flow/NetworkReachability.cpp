/*
 * Answers from the forced setting when there is one, otherwise by asking the system for a route to
 * the configured host.
 */
#include "flow/NetworkReachability.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace ZantorGames {

ReachabilitySettings& NetworkReachability::settings() {
    static ReachabilitySettings s;
    return s;
}

bool NetworkReachability::isReachable() {
    const auto& s = settings();
    if (s.forced) return *s.forced;
    return routeExists(s.host, s.port);
}

bool NetworkReachability::routeExists(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    // A host that cannot be resolved counts as unreachable; there is no list to free in that case.
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
    bool ok = false;
    // Connecting a datagram socket only asks the kernel for a route: no packet leaves.
    for (addrinfo* a = found; a && !ok; a = a->ai_next) {
        // Each address is tried on its own socket until one has a route, so IPv4 or IPv6 alone is
        // enough.
        int fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0) continue;
        ok = connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        close(fd);
    }
    freeaddrinfo(found);
    return ok;
}

} // namespace ZantorGames
