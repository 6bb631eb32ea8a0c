/*
 * Binds each command-line option to a field of a fresh ServerOptions, so the defaults shown in the
 * help are the ones the server would use. Options whose form differs from the field (MiB, percent,
 * the Redis address, the secret file, the list of calls) land in locals and are converted once the
 * parse has succeeded. Range checks follow the parse, and the first failure is returned at once.
 */
#include "ServerCli.h"

#include "platform/directory/RedisAddress.h"
#include "platform/ticket/Ticket.h"
#include "platform/ticket/TicketSecret.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace zd::server {

Result<std::optional<ServerOptions>> parseCommandLine(int argc, char** argv) {
    ServerOptions o;
    std::vector<std::string> calls;
    std::string redis;
    // The defaults are turned into the units of the command line here and turned back after the
    // parse, so a line without these options keeps them. A share of 0.25 is shown as 25 percent.
    double budgetMib = static_cast<double>(o.memoryBudgetBytes) / (1 << 20);
    double reservedPercent = o.reservedSlotShare * 100;
    CLI::App app{"Zantor Drive arena room server"};
    app.add_option("--port", o.port, "UDP port to listen on (0: any free port)")->capture_default_str();
    app.add_option("--bind", o.bindHost, "address to listen on")->capture_default_str();
    app.add_option("--max-rooms", o.maxRooms, "rooms per server")->capture_default_str();
    app.add_option("--max-peers", o.maxPeers, "connected clients at most (up to 4000)")->capture_default_str();
    app.add_option("--peers-per-address", o.peersPerAddress, "clients from one address")->capture_default_str();
    app.add_option("--connect-rate", o.connectsPerSecond, "connection attempts per second per address")
        ->capture_default_str();
    app.add_option("--connect-burst", o.connectBurst, "connection attempts in a burst")->capture_default_str();
    app.add_option("--message-rate", o.messagesPerSecond, "messages per second per client")->capture_default_str();
    app.add_option("--message-burst", o.messageBurst, "messages in a burst per client")->capture_default_str();
    app.add_option("--silence-timeout-ms", o.silenceTimeoutMs,
                   "silence after which a client outside a room (or in one without player time to live) is dropped")
        ->capture_default_str();
    app.add_option("--memory-budget-mib", budgetMib,
                   "memory for rooms, properties, objects, sessions and queued messages together")
        ->capture_default_str();
    app.add_option("--max-ttl-ms", o.maxTtlMs, "longest player and empty-room time to live a room may ask for")
        ->capture_default_str();
    app.add_option("--rooms-per-minute", o.roomsPerMinute, "room creations per minute per address")
        ->capture_default_str();
    app.add_option("--receive-rate", o.receiveBytesPerSecond,
                   "bytes per second a player may be sent by the rest of its room, shared between the senders")
        ->capture_default_str();
    app.add_option("--handshake-timeout-ms", o.handshakeTimeoutMs,
                   "time to finish connecting, and then to say hello (a quarter of it when crowded)")
        ->capture_default_str();
    app.add_option("--reserved-slots-percent", reservedPercent,
                   "share of --max-peers kept for addresses that connected before")
        ->capture_default_str();
    app.add_option("--rate-grace-ms", o.rateGraceMs, "time a client may stay over --message-rate before it is dropped")
        ->capture_default_str();
    // Collected in a local rather than in the field, so that the defaults survive when the option
    // is not given.
    app.add_option("--allow-call", calls, "call name to relay (repeatable; replaces the arena's four)");
    std::string secretFile;
    app.add_option("--region", o.region, "region this server is in, for the lobby's choice")->capture_default_str();
    app.add_option("--advertise", o.advertise, "HOST:PORT the lobby sends players to (default: --bind and the port)");
    app.add_option("--redis", redis, "room directory in Redis, HOST:PORT or unix:PATH (default: in memory)");
    app.add_option("--redis-prefix", o.redisPrefix, "prefix of the directory's Redis keys")->capture_default_str();
    app.add_option("--directory-ttl-ms", o.directoryTtlMs, "expiry of this server's directory entry")
        ->capture_default_str();
    app.add_option("--capacity", o.capacity, "players the lobby may send here (default: --max-peers)");
    app.add_option("--ticket-secret-file", secretFile,
                   std::string("file holding the secret shared with the lobby (default: $") +
                       ticket::kSecretVariable + "); set, players join with the lobby's tickets only");
    // CLI11 reports --help by throwing. CallForHelp derives from ParseError, so it must be caught
    // first or a request for help would come back as an error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return std::optional<ServerOptions>{};
    } catch (const CLI::ParseError& e) {
        return Error{std::string(e.what()) + "\n" + app.help()};
    }
    // No validators are attached to the options, so the parser only checks that the text converts
    // to the type of its target; ranges are enforced from here on.
    if (o.maxPeers == 0 || o.maxPeers > 4000) return Error{"--max-peers must be within 1..4000"};
    if (budgetMib < 1) return Error{"--memory-budget-mib must be at least 1"};
    if (reservedPercent < 0 || reservedPercent > 90) return Error{"--reserved-slots-percent must be within 0..90"};
    // This becomes the upper bound of std::clamp in ServerCore::createRoom, whose lower bound is
    // 0; clamp is undefined when the upper bound is the smaller one.
    if (o.maxTtlMs < 0) return Error{"--max-ttl-ms must not be negative"};
    if (o.roomsPerMinute <= 0) return Error{"--rooms-per-minute must be above 0"};
    if (o.receiveBytesPerSecond < 1024) return Error{"--receive-rate must be at least 1024"};
    // Fractions are allowed: 1.5 MiB becomes 1572864 bytes.
    o.memoryBudgetBytes = static_cast<std::size_t>(budgetMib * (1 << 20));
    o.reservedSlotShare = reservedPercent / 100;
    // One --allow-call discards the whole default set, so a default name that is still wanted has
    // to be given again.
    if (!calls.empty()) o.allowedCalls = {calls.begin(), calls.end()};
    if (!redis.empty()) {
        auto address = directory::parseRedisAddress(redis);
        if (!address) return Error{address.error()};
        o.redis = *address;
    }
    if (o.directoryTtlMs < 1500) return Error{"--directory-ttl-ms must be at least 1500 (the entry is renewed every second)"};
    if (o.capacity < 0) return Error{"--capacity must not be negative"};
    // An empty secret leaves tickets off, because ServerCore builds its ticket check only from a
    // non-empty one.
    auto secret = ticket::loadSecret(secretFile);
    if (!secret) return Error{secret.error()};
    o.ticketSecret = *secret;
    // Made anew on each start and handed by ServerCore to its ticket check, along with the secret.
    o.serverId = ticket::newNonce().substr(0, 16);
    return std::optional<ServerOptions>{o};
}

} // namespace zd::server
