// zantor-arena-server: serves arena rooms on one UDP port until SIGINT or SIGTERM.
#include "DirectoryPublisher.h"
#include "EnetServer.h"
#include "ProcessConsole.h"
#include "ServerCli.h"

#include "platform/directory/MemoryDirectory.h"
#include "platform/directory/RedisDirectory.h"

#include <cstdio>
#include <fmt/format.h>

using zd::server::statusLine;

int main(int argc, char** argv) {
    auto parsed = zd::server::parseCommandLine(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "%s\n", parsed.error().c_str());
        return 2;
    }
    if (!parsed.value()) return 0;
    zd::server::ServerOptions options = *parsed.value();

    const auto& stop = zd::server::stopOnSignals();

    zd::server::EnetServer server(options, statusLine);
    if (auto started = server.start(); !started) {
        std::fprintf(stderr, "zantor-arena-server: %s\n", started.error().c_str());
        return 1;
    }
    statusLine(fmt::format("listening on {}:{}", options.bindHost, server.port()));

    zd::directory::ServerEntry self;
    self.id = options.serverId;
    self.address = options.advertise.empty()
                       ? fmt::format("{}:{}", options.bindHost == "0.0.0.0" ? "127.0.0.1" : options.bindHost,
                                     server.port())
                       : options.advertise;
    self.region = options.region;
    self.capacity = options.capacity ? options.capacity : static_cast<std::int32_t>(options.maxPeers);
    std::unique_ptr<zd::directory::Directory> directory;
    if (!options.redis)
        directory = std::make_unique<zd::directory::MemoryDirectory>();
    else
        directory = std::make_unique<zd::directory::RedisDirectory>(*options.redis, options.redisPrefix);
    zd::server::DirectoryPublisher publisher(*directory, self, options.directoryTtlMs, statusLine);
    server.setRoomObserver(&publisher);
    publisher.start();
    statusLine(fmt::format("server {} in region {}{}", self.id, self.region,
                           options.ticketSecret.empty() ? "" : ", taking lobby tickets"));

    server.run(stop);
    server.setRoomObserver(nullptr);
    statusLine(server.core().stats().summary());
    statusLine("stopped");
    return 0;
}
