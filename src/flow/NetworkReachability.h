// Whether the network can be reached, as the arena chooser asks before it
// starts an arena session. On the desktop this is whether the system has a
// route to the arena server; a setting can force either answer.
#pragma once

#include <optional>
#include <string>

namespace ZantorGames {

struct ReachabilitySettings {
    std::string host = "127.0.0.1";
    int port = 7777;
    /// Set: always this answer, no check.
    std::optional<bool> forced;
};

class NetworkReachability {
public:
    static ReachabilitySettings& settings();
    static bool isReachable();
    /// A route to host:port exists (nothing is sent).
    static bool routeExists(const std::string& host, int port);
};

} // namespace ZantorGames
