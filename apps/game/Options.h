// Command line of zantor-drive: every option a player, a test or a bot can pass.
#pragma once

#include "platform/core/Result.h"

#include <optional>
#include <string>
#include <vector>

namespace zd::app {

struct GameOptions {
    std::optional<std::string> dataDir;
    /// Folder of the content files; empty: the one the build was configured with.
    std::string assetDir;
    bool headless = false;
    bool realtime = false;
    std::optional<unsigned long long> seed;
    std::string scene = "Intro";
    bool sceneGiven = false;
    std::optional<std::string> script;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::optional<std::string> screenshot;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::string serverHost = "127.0.0.1";
    int serverPort = 7777;
    /// Every HOST:PORT given to --server (one lobby a region); the first is serverHost:serverPort.
    std::vector<std::pair<std::string, int>> servers;
    /// The region told to a lobby (empty: the nearest of several lobbies, else the lobby's own).
    std::string region;
    std::string ads = "house";
    bool stats = false;
    /// In the arena the player's own car hunts by computer, as the robots do.
    bool arenaAutopilot = false;
    float arenaDamageScale = 1;
};

/// Outcome of parsing: options to run with, or an exit code with text already printed.
struct ParseOutcome {
    std::optional<GameOptions> options;
    int exitCode = 0;
};

/// Parses argv; prints help (exit 0) or a one-line error (exit 2) itself.
ParseOutcome parseOptions(int argc, char** argv);

} // namespace zd::app
