/*
 * Turns the arguments into LobbyOptions in two stages: CLI11 fills the fields and two plain
 * strings, then the values are checked, and the Redis address and the ticket secret are resolved
 * from those strings. The first problem found ends the function with an error. Only errors from
 * the parser carry the help text.
 */
#include "LobbyCli.h"

#include "platform/directory/RedisAddress.h"
#include "platform/ticket/TicketSecret.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace zd::lobby {

Result<std::optional<LobbyOptions>> parseCommandLine(int argc, char** argv) {
    // Fields not named on the command line keep the defaults of LobbyOptions, which
    // capture_default_str also shows in the help.
    LobbyOptions o;
    std::string secretFile, redis;
    CLI::App app{"Zantor Drive arena lobby: sends players to the room servers listed in Redis"};
    app.add_option("--port", o.port, "UDP port to listen on (0: any free port)")->capture_default_str();
    app.add_option("--bind", o.bindHost, "address to listen on")->capture_default_str();
    app.add_option("--max-peers", o.maxPeers, "connected clients at most (up to 4000)")->capture_default_str();
    app.add_option("--redis", redis, "the room directory in Redis, HOST:PORT or unix:PATH")->required();
    app.add_option("--redis-prefix", o.redisPrefix, "prefix of the directory's Redis keys")->capture_default_str();
    app.add_option("--region", o.region, "region of players that name none")->capture_default_str();
    app.add_option("--refresh-ms", o.refreshMs, "how often the directory is read")->capture_default_str();
    app.add_option("--stale-ms", o.staleMs, "a directory unread for this long is taken to know no server")
        ->capture_default_str();
    app.add_option("--ticket-ttl-ms", o.ticketTtlMs, "how long a ticket is good for")->capture_default_str();
    app.add_option("--message-rate", o.messagesPerSecond, "messages per second per client")->capture_default_str();
    app.add_option("--rooms-per-minute", o.roomsPerMinute, "room creations per minute per address")
        ->capture_default_str();
    app.add_option("--ticket-secret-file", secretFile,
                   std::string("file holding the secret shared with the room servers (default: $") +
                       ticket::kSecretVariable + ")");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Help is caught before ParseError, its base class, or asking for help would be returned
        // as a failure. The empty optional tells the caller to stop without an error.
        std::cout << app.help();
        return std::optional<LobbyOptions>{};
    } catch (const CLI::ParseError& e) {
        return Error{std::string(e.what()) + "\n" + app.help()};
    }
    // The ceiling stays under the 4095 peers that one ENet host can hold.
    if (o.maxPeers == 0 || o.maxPeers > 4000) return Error{"--max-peers must be within 1..4000"};
    auto address = directory::parseRedisAddress(redis);
    if (!address) return Error{address.error()};
    o.redis = *address;
    // Even at 1000 ms, the default stale limit of 3000 ms spans about three reads.
    if (o.refreshMs == 0 || o.refreshMs > 1000) return Error{"--refresh-ms must be within 1..1000"};
    if (o.ticketTtlMs < 500 || o.ticketTtlMs > 60'000) return Error{"--ticket-ttl-ms must be within 500..60000"};
    if (o.messagesPerSecond <= 0) return Error{"--message-rate must be above 0"};
    if (o.roomsPerMinute <= 0) return Error{"--rooms-per-minute must be above 0"};
    // Derived, not an option of its own: 20 messages per second gives a burst of 40.
    o.messageBurst = 2 * o.messagesPerSecond;
    auto secret = ticket::loadSecret(secretFile);
    if (!secret) return Error{secret.error()};
    // An empty secret is not an error to loadSecret, so it is refused here before any ticket could
    // be signed with it.
    if (secret->empty())
        return Error{std::string("the lobby signs tickets: give --ticket-secret-file or set ") +
                     ticket::kSecretVariable};
    o.ticketSecret = *secret;
    return std::optional<LobbyOptions>{o};
}

} // namespace zd::lobby
