// zantor-arena-lobby: answers the game's room requests with a hand-over to a room server
// from the Redis directory, until SIGINT or SIGTERM.
#include "DirectoryReader.h"
#include "EnetLobby.h"
#include "LobbyCli.h"

#include "arena-server/ProcessConsole.h"

#include "platform/directory/RedisDirectory.h"

#include <cstdio>
#include <fmt/format.h>

using zd::server::statusLine;

int main(int argc, char** argv) {
    auto parsed = zd::lobby::parseCommandLine(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "%s\n", parsed.error().c_str());
        return 2;
    }
    // An error has already returned 2 above; a successful parse that carries no options ends here
    // with 0, before anything is opened.
    if (!parsed.value()) return 0;
    zd::lobby::LobbyOptions options = *parsed.value();

    const auto& stop = zd::server::stopOnSignals();

    // Declared before the lobby, which is handed this reader, so it is destroyed after it.
    zd::lobby::DirectoryReader reader(
        std::make_unique<zd::directory::RedisDirectory>(options.redis, options.redisPrefix), options.refreshMs,
        options.staleMs, statusLine);
    zd::lobby::EnetLobby lobby(options, reader);
    // The lobby starts before the reader, so a failed start returns 1 with the reader never
    // started.
    if (auto started = lobby.start(); !started) {
        std::fprintf(stderr, "zantor-arena-lobby: %s\n", started.error().c_str());
        return 1;
    }
    reader.start();
    statusLine(fmt::format("lobby for region {} with the directory at {}, listening on {}:{}", options.region,
                           options.redis.text(), options.bindHost, lobby.port()));
    lobby.run(stop);
    // Taken once `run` has returned, so the line below gives the counts at the end of the run.
    const auto& stats = lobby.core().stats();
    statusLine(fmt::format("sent on: {}, failed: {}, malformed: {}", stats.redirects, stats.failed, stats.malformed));
    statusLine("stopped");
    return 0;
}
