#include "ProcessConsole.h"

#include <csignal>
#include <cstdio>
#include <mutex>

namespace zd::server {
namespace {
std::atomic<bool> gStop{false};
void onSignal(int) { gStop = true; }
} // namespace

void statusLine(std::string_view line) {
    // Directory threads write here too.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

const std::atomic<bool>& stopOnSignals() {
    struct sigaction sa{};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // A directory connection closed under us (Redis restarting) is an error to handle, not a reason to die.
    std::signal(SIGPIPE, SIG_IGN);
    return gStop;
}

} // namespace zd::server
