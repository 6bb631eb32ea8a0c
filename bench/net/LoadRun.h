// What the load runs share: their settings, the phases every client thread follows, the
// counting of traffic and call latencies, and the server thread's CPU clock.
#pragma once

#include "platform/net/EnetConnection.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

namespace zd::net::bench {

struct LoadConfig {
    int rooms = 50;
    int sendRate = 20;           ///< state updates per second per streamed object
    double callsPerSecond = 2;   ///< calls each client sends to the others
    double warmupSeconds = 1;
    double measureSeconds = 5;
    int threads = 8;             ///< client threads; each drives whole rooms
};

enum class Phase : int { Setup, Warmup, Measure, Done };

/// One client thread's share of the figures, for the measured window only.
struct Tally {
    std::uint64_t downBytes = 0, upBytes = 0; ///< with 28 bytes of IP and UDP header per datagram
    std::uint64_t streamUpdates = 0, streamBytes = 0; ///< state updates received, bytes of their messages
    int clients = 0;
    std::vector<std::int32_t> latencyUs;
    void add(const Tally& other);
};

struct LoadResult {
    bool ok = false;
    std::string error;
    double serverCpuSeconds = 0;
    double wallSeconds = 0;
    Tally tally;
    double percentileUs(double p) const;
    double downPerClient() const { return tally.clients ? tally.downBytes / wallSeconds / tally.clients : 0; }
    double upPerClient() const { return tally.clients ? tally.upBytes / wallSeconds / tally.clients : 0; }
};

/// Wire bytes of a host's traffic, counting the IP and UDP headers each datagram carries.
inline std::uint64_t wireBytesIn(const TrafficStats& s) { return s.bytesIn + 28 * s.datagramsIn; }
inline std::uint64_t wireBytesOut(const TrafficStats& s) { return s.bytesOut + 28 * s.datagramsOut; }

/// Microseconds on the steady clock, as carried inside calls to time their delivery.
std::int32_t nowMicros();
double threadCpuSeconds(pthread_t thread);

/// Drives the phases from the main thread: waits for every client thread to be set up,
/// warms up, measures, and stops them; reads the server thread's CPU over the window.
class PhaseControl {
public:
    std::atomic<Phase> phase{Phase::Setup};
    std::atomic<int> ready{0};
    std::atomic<int> failed{0};

    /// False (with `error`) when the clients were not all in their rooms in time.
    bool run(const LoadConfig& config, int threads, pthread_t server, LoadResult& result);
};

/// A client thread's share: set up (then count itself ready or failed), run, tally.
using ClientThread = void (*)(const LoadConfig& config, int firstRoom, int endRoom, std::uint16_t port,
                              PhaseControl& control, Tally& tally);

/// Runs config.threads client threads over the rooms against the server at `port`, whose
/// loop runs on `server`, and collects their figures.
void runClientThreads(const LoadConfig& config, std::uint16_t port, pthread_t server, ClientThread thread,
                      LoadResult& result);

/// The measured part of a client thread: from warm-up on, `step(client, now)` services a
/// client and sends what is due; each client's traffic is counted over the measured window.
template <class C, class Step, class Traffic>
void driveClients(PhaseControl& control, std::vector<C>& clients, Tally& tally, Step step, Traffic traffic) {
    Phase seen = Phase::Warmup;
    std::vector<TrafficStats> atStart(clients.size());
    for (;;) {
        Phase now = control.phase.load();
        if (now == Phase::Measure && seen != Phase::Measure)
            for (std::size_t i = 0; i < clients.size(); ++i) atStart[i] = traffic(clients[i]);
        if (now == Phase::Done) break;
        seen = now;
        auto t = std::chrono::steady_clock::now();
        for (auto& c : clients) step(c, t, now != Phase::Setup);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    for (std::size_t i = 0; i < clients.size(); ++i) {
        TrafficStats end = traffic(clients[i]);
        tally.downBytes += wireBytesIn(end) - wireBytesIn(atStart[i]);
        tally.upBytes += wireBytesOut(end) - wireBytesOut(atStart[i]);
        tally.streamUpdates += end.streamUpdatesIn - atStart[i].streamUpdatesIn;
        tally.streamBytes += end.streamBytesIn - atStart[i].streamBytesIn;
    }
    tally.clients = static_cast<int>(clients.size());
}

} // namespace zd::net::bench
