#include "ServerCli.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace zd::server {

Result<std::optional<ServerOptions>> parseCommandLine(int argc, char** argv) {
    ServerOptions o;
    std::vector<std::string> calls;
    CLI::App app{"Zantor Drive arena room server"};
    app.add_option("--port", o.port, "UDP port to listen on (0: any free port)")->capture_default_str();
    app.add_option("--bind", o.bindHost, "address to listen on")->capture_default_str();
    app.add_option("--max-rooms", o.maxRooms, "rooms per server")->capture_default_str();
    app.add_option("--max-peers", o.maxPeers, "connected clients at most (up to 4095)")->capture_default_str();
    app.add_option("--peers-per-address", o.peersPerAddress, "clients from one address")->capture_default_str();
    app.add_option("--connect-rate", o.connectsPerSecond, "connection attempts per second per address")
        ->capture_default_str();
    app.add_option("--connect-burst", o.connectBurst, "connection attempts in a burst")->capture_default_str();
    app.add_option("--message-rate", o.messagesPerSecond, "messages per second per client")->capture_default_str();
    app.add_option("--message-burst", o.messageBurst, "messages in a burst per client")->capture_default_str();
    app.add_option("--silence-timeout-ms", o.silenceTimeoutMs,
                   "silence after which a client outside a room (or in one without player time to live) is dropped")
        ->capture_default_str();
    app.add_option("--allow-call", calls, "call name to relay (repeatable; replaces the arena's four)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return std::optional<ServerOptions>{};
    } catch (const CLI::ParseError& e) {
        return Error{std::string(e.what()) + "\n" + app.help()};
    }
    if (o.maxPeers == 0 || o.maxPeers > 4095) return Error{"--max-peers must be within 1..4095"};
    if (!calls.empty()) o.allowedCalls = {calls.begin(), calls.end()};
    return std::optional<ServerOptions>{o};
}

} // namespace zd::server
