#include "LoadRun.h"

#include <algorithm>
#include <thread>
#include <time.h>

namespace zd::net::bench {

void Tally::add(const Tally& other) {
    downBytes += other.downBytes;
    upBytes += other.upBytes;
    streamUpdates += other.streamUpdates;
    streamBytes += other.streamBytes;
    clients += other.clients;
    latencyUs.insert(latencyUs.end(), other.latencyUs.begin(), other.latencyUs.end());
}

double LoadResult::percentileUs(double p) const {
    if (tally.latencyUs.empty()) return 0;
    std::vector<std::int32_t> v = tally.latencyUs;
    auto k = static_cast<std::size_t>(p / 100.0 * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

std::int32_t nowMicros() {
    static const auto epoch = std::chrono::steady_clock::now();
    return static_cast<std::int32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - epoch).count());
}

double threadCpuSeconds(pthread_t thread) {
    clockid_t clock;
    if (pthread_getcpuclockid(thread, &clock) != 0) return 0;
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

bool PhaseControl::run(const LoadConfig& config, int threads, pthread_t server, LoadResult& result) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ready.load() + failed.load() < threads && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ready.load() < threads) {
        result.error = "the clients did not all get into their rooms";
        phase = Phase::Done;
        return false;
    }
    phase = Phase::Warmup;
    std::this_thread::sleep_for(std::chrono::duration<double>(config.warmupSeconds));
    double cpu0 = threadCpuSeconds(server);
    auto t0 = std::chrono::steady_clock::now();
    phase = Phase::Measure;
    std::this_thread::sleep_for(std::chrono::duration<double>(config.measureSeconds));
    phase = Phase::Done;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    result.serverCpuSeconds = threadCpuSeconds(server) - cpu0;
    return true;
}

void runClientThreads(const LoadConfig& config, std::uint16_t port, pthread_t server, ClientThread thread,
                      LoadResult& result) {
    PhaseControl control;
    int threads = std::min(config.threads, config.rooms);
    std::vector<Tally> tallies(static_cast<std::size_t>(threads));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        int first = config.rooms * t / threads, end = config.rooms * (t + 1) / threads;
        workers.emplace_back(thread, std::cref(config), first, end, port, std::ref(control),
                             std::ref(tallies[static_cast<std::size_t>(t)]));
    }
    result.ok = control.run(config, threads, server, result);
    for (auto& w : workers) w.join();
    for (const Tally& t : tallies) result.tally.add(t);
}

} // namespace zd::net::bench
