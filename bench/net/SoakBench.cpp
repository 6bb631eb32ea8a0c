// Soak of the arena server: a real zantor-arena-server process with its default limits, an
// honest four-player room streaming and timing its calls, and beside it one attack at a time
// that stays within every stated limit. Reports the honest room's call latency while the
// attack runs, the server's resident memory before, during (peak) and after it, and the
// time a returning player needs to get in during the attack.
#include "LoadClient.h"
#include "SoakAttacks.h"

#include "ServerProcess.h"

#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace zd::net;
using namespace zd::net::bench;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double residentMiB(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

/// CPU seconds the process has used (user and system).
double cpuSeconds(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), {});
    auto fields = all.substr(all.rfind(')') + 2);
    std::istringstream in(fields);
    std::string skip;
    for (int i = 0; i < 11; ++i) in >> skip; // state .. cmajflt
    double user = 0, system = 0;
    in >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// Four players in one room, each streaming its car at 10 Hz and sending 10 timed calls a second.
class HonestRoom {
public:
    explicit HonestRoom(std::uint16_t port) {
        for (int i = 0; i < 4; ++i) _clients.push_back(std::make_unique<LoadClient>(port, 10, phase, latencies));
        _ok = seatInRooms(_clients, "honest-", 0);
        if (_ok) _thread = std::thread([this] { run(); });
    }
    ~HonestRoom() {
        _stop = true;
        if (_thread.joinable()) _thread.join();
        for (auto& c : _clients) c->client.disconnect();
        serviceUntil(_clients, [](LoadClient& c) { return !c.client.isConnected(); });
    }
    bool ok() const { return _ok; }
    int stillIn() const {
        int n = 0;
        for (const auto& c : _clients) n += c->client.inRoom() ? 1 : 0;
        return n;
    }

    std::atomic<Phase> phase{Phase::Warmup};
    std::vector<std::int32_t> latencies; ///< read once the room has stopped or phase is Done

private:
    void run() {
        auto period = 100ms;
        for (std::size_t i = 0; i < _clients.size(); ++i) _clients[i]->nextCall = Clock::now() + 25ms * i;
        while (!_stop) {
            auto now = Clock::now();
            for (auto& c : _clients) {
                c->client.service();
                if (now >= c->nextCall && c->client.inRoom()) {
                    c->nextCall += period;
                    c->sendTimedCall();
                }
            }
            std::this_thread::sleep_for(100us);
        }
    }

    LoadClients _clients;
    bool _ok = false;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

/// Time for a player from an address the server knows to connect and be ready; -1 if it failed.
double newcomerMs(std::uint16_t port) {
    Client c;
    c.settings().port = port;
    auto start = Clock::now();
    if (!c.connectUsingSettings().ok()) return -1;
    while (!c.isConnectedAndReady() && Clock::now() - start < 5s) {
        c.service();
        if (c.state() == ClientState::Disconnected) return -1;
        std::this_thread::sleep_for(200us);
    }
    double ms = c.isConnectedAndReady() ? std::chrono::duration<double, std::milli>(Clock::now() - start).count() : -1;
    c.disconnect();
    for (int i = 0; i < 100 && c.isConnected(); ++i) {
        c.service();
        std::this_thread::sleep_for(1ms);
    }
    return ms;
}

double percentileMs(std::vector<std::int32_t> v, double p) {
    if (v.empty()) return -1;
    auto k = static_cast<std::size_t>(p / 100.0 * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k] / 1000.0;
}

void soak(benchmark::State& state, AttackFn attack, std::vector<std::string> serverArgs = {}) {
    zd::log::setQuiet(true);
    for (auto _ : state) {
        test::ServerProcess server(serverArgs);
        if (!server.port()) {
            state.SkipWithError("the server did not start");
            return;
        }
        HonestRoom honest(server.port());
        if (!honest.ok()) {
            state.SkipWithError("the honest room did not get together");
            return;
        }
        std::this_thread::sleep_for(1s);
        double before = residentMiB(server.pid());

        AttackFigures figures;
        std::atomic<bool> stop{false};
        honest.phase = Phase::Measure;
        std::thread attacker([&] {
            // The attacker's own work would run on its machines, not beside the server and the
            // honest players: on this one it yields to them.
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
            if (attack) attack(server.port(), stop, figures);
        });
        double peak = before, newcomer = -1;
        double cpu0 = cpuSeconds(server.pid());
        auto start = Clock::now();
        while (Clock::now() - start < 8s) {
            std::this_thread::sleep_for(100ms);
            peak = std::max(peak, residentMiB(server.pid()));
            if (newcomer < 0 && Clock::now() - start > 4s) newcomer = newcomerMs(server.port());
        }
        honest.phase = Phase::Done;
        double busy = (cpuSeconds(server.pid()) - cpu0) / std::chrono::duration<double>(Clock::now() - start).count();
        stop = true;
        attacker.join();
        std::this_thread::sleep_for(8s);
        double after = residentMiB(server.pid());

        state.counters["honest_p50_ms"] = percentileMs(honest.latencies, 50);
        state.counters["honest_p99_ms"] = percentileMs(honest.latencies, 99);
        state.counters["honest_calls"] = static_cast<double>(honest.latencies.size());
        state.counters["honest_in_room"] = honest.stillIn();
        state.counters["rss_before_MiB"] = before;
        state.counters["rss_peak_MiB"] = peak;
        state.counters["rss_after_MiB"] = after;
        state.counters["newcomer_ms"] = newcomer;
        state.counters["server_cpu_%"] = busy * 100;
        state.counters["attack_sent"] = static_cast<double>(figures.sent);
        state.counters["attack_refused"] = static_cast<double>(figures.refused);
        state.counters["attack_cut_off"] = static_cast<double>(figures.cutOff);
        state.counters["victims_dropped"] = static_cast<double>(figures.victimsDropped);
        state.counters["places_held"] = static_cast<double>(figures.placesHeld);
    }
}

void soakRuns(benchmark::internal::Benchmark* b) {
    b->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kSecond)->UseRealTime();
}

// Budget under every attack: the server's default of 256 MiB. Three runs each (the median is
// the figure to quote): the machine's own load moves a single run's tail latency.
BENCHMARK_CAPTURE(soak, none, nullptr)->Apply(soakRuns);
BENCHMARK_CAPTURE(soak, room_spam, roomSpam)->Apply(soakRuns);
// The same with rooms that may outlive their players by two seconds at most: memory comes back.
BENCHMARK_CAPTURE(soak, room_spam_short_ttl, roomSpam, std::vector<std::string>{"--max-ttl-ms", "2000"})
    ->Apply(soakRuns);
BENCHMARK_CAPTURE(soak, slot_hogging, slotHogging)->Apply(soakRuns);
BENCHMARK_CAPTURE(soak, place_hoarding, placeHoarding)->Apply(soakRuns);
BENCHMARK_CAPTURE(soak, loud_member, loudMember)->Apply(soakRuns);
BENCHMARK_CAPTURE(soak, call_flood, callFlood)->Apply(soakRuns);

} // namespace

BENCHMARK_MAIN();
