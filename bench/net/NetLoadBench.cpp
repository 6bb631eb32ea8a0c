// Load of the arena server on loopback: N rooms × 4 clients, each streaming the 55-value
// car state (the master also the robot's) and sending calls, against a bare ENet relay
// moving the same bytes. Arguments: rooms, state updates per second.
#include "ArenaLoad.h"
#include "CarState.h"

#include "platform/net/MessageCodec.h"
#include "platform/net/StreamWriter.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zd::net::bench;

/// One car's update as a relayed message with every value tagged and sent, as before deltas.
std::size_t taggedUpdateBytes() {
    zd::net::StreamWriter out;
    CarState car;
    car.onStreamWrite(out);
    return zd::net::encode(zd::net::msg::StreamRelay{2, 2001, 0, out.bytes()}).size();
}

void report(benchmark::State& state, const LoadResult& r, int rooms) {
    if (!r.ok) {
        state.SkipWithError(r.error.c_str());
        return;
    }
    double busy = r.serverCpuSeconds / r.wallSeconds;
    state.counters["server_cpu_%"] = busy * 100;
    state.counters["cpu_us/room/s"] = busy * 1e6 / rooms;
    state.counters["rooms_per_core"] = busy > 0 ? rooms / busy : 0;
    state.counters["down_KB/s/client"] = r.downPerClient() / 1000;
    state.counters["up_KB/s/client"] = r.upPerClient() / 1000;
    if (r.tally.streamUpdates)
        state.counters["B/car/update"] = double(r.tally.streamBytes) / double(r.tally.streamUpdates);
    state.counters["tagged_B/car/update"] = double(taggedUpdateBytes());
    state.counters["call_p50_us"] = r.percentileUs(50);
    state.counters["call_p99_us"] = r.percentileUs(99);
    state.counters["calls"] = static_cast<double>(r.tally.latencyUs.size());
}

LoadConfig configFor(const benchmark::State& state) {
    LoadConfig c;
    c.rooms = static_cast<int>(state.range(0));
    c.sendRate = static_cast<int>(state.range(1));
    return c;
}

void BM_ArenaServer(benchmark::State& state) {
    LoadResult r;
    for (auto _ : state) r = runArenaLoad(configFor(state));
    report(state, r, static_cast<int>(state.range(0)));
}

void BM_BareEnetRelay(benchmark::State& state) {
    LoadResult r;
    for (auto _ : state) r = runBareRelayLoad(configFor(state));
    report(state, r, static_cast<int>(state.range(0)));
}

// A full room at the game's default rate (10), then the load at twice that.
BENCHMARK(BM_ArenaServer)->ArgNames({"rooms", "hz"})->Args({1, 10})->Args({50, 20})->Args({200, 20})->Args({400, 20})
    ->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_BareEnetRelay)->ArgNames({"rooms", "hz"})->Args({1, 10})->Args({50, 20})->Args({200, 20})->Args({400, 20})
    ->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
