// zantor-arena-server: serves arena rooms on one UDP port until SIGINT or SIGTERM.
#include "EnetServer.h"
#include "ServerCli.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fmt/format.h>

namespace {

std::atomic<bool> gStop{false};

void onSignal(int) { gStop = true; }

void statusLine(std::string_view line) {
    // One line per state change, flushed at once so a watcher sees it as it happens.
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    auto parsed = zd::server::parseCommandLine(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "%s\n", parsed.error().c_str());
        return 2;
    }
    if (!parsed.value()) return 0;
    zd::server::ServerOptions options = *parsed.value();

    struct sigaction sa{};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);

    zd::server::EnetServer server(options, statusLine);
    if (auto started = server.start(); !started) {
        std::fprintf(stderr, "zantor-arena-server: %s\n", started.error().c_str());
        return 1;
    }
    statusLine(fmt::format("listening on {}:{}", options.bindHost, server.port()));
    server.run(gStop);
    statusLine(server.core().stats().summary());
    statusLine("stopped");
    return 0;
}
