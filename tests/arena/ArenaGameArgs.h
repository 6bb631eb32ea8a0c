// How the arena's end-to-end tests start a game: from the garage into the arena against
// the test's server, with a script that stays a while and quits.
#pragma once

#include "support/Process.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZantorGames::test {

/// From the garage's main page to the arena, then `seconds` in it.
inline std::string arenaScript(int seconds) {
    return "wait 1\ntap onDeathMatchPage\nwait 0.5\ntap onStartPage\nwait " + std::to_string(seconds) + "\nquit\n";
}

inline std::vector<std::string> gameArgs(const zd::test::TempDir& dir, const std::string& name, std::uint16_t port,
                                         const std::string& script) {
    return {"--headless", "--realtime", "--scene", "Garage", "--ads", "off", "--data-dir", dir.path() + "/" + name,
            "--server", "127.0.0.1:" + std::to_string(port), "--script", script};
}

/// The same with the computer driving the player's car, and any further options.
inline std::vector<std::string> autopilotArgs(const zd::test::TempDir& dir, const std::string& name, std::uint16_t port,
                                              const std::string& script, const std::vector<std::string>& more = {}) {
    auto args = gameArgs(dir, name, port, script);
    args.push_back("--arena-autopilot");
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

} // namespace ZantorGames::test
