// A whole arena match in one process: four clients, each an ArenaManager with its own
// networking client, against the real zantor-arena-server on loopback, the master also
// running the robot. Each player's car is driven by a scripted chaser that rams the
// nearest car. Frames are paced at 60 per second of wall time so the network runs at its
// real rates. Reported: the engine's frame cost (all four clients share one engine, so a
// client's share is a quarter), the server process's CPU for the room, and the bytes each
// client receives per second. Compare the server with bench/net's bare ENet relay.
#include "ArenaRig.h"
#include "ServerProcess.h"
#include "arena/ArenaManager.h"
#include "arena/LocalVehicle.h"
#include "arena/RemoteVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/net/Client.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace ZantorGames;
using Clock = std::chrono::steady_clock;

constexpr int kClients = 4;
constexpr double kFrameSeconds = 1.0 / 60.0;

/// Drives at the nearest other car, backing out when it has been stuck a while.
class ChaseDriver final : public zd::CarDriver {
public:
    std::vector<zd::Ref<zd::GameObject>>* cars = nullptr;
    zd::GameObject* self = nullptr;

    void drive(zd::CarController& car, float dt, zd::CarInputs& in) override {
        const zd::vec3 at = self->transform().position();
        zd::GameObject* best = nullptr;
        float bestDistance = 1e9f;
        for (auto& other : *cars) {
            auto* o = other.get();
            if (!o || o == self) continue;
            const float dd = glm::distance(o->transform().position(), at);
            if (dd < bestDistance) bestDistance = dd, best = o;
        }
        in = {};
        if (!best) return;
        zd::vec3 to = best->transform().position() - at;
        const zd::vec3 fwd = self->transform().forward();
        const float side = glm::dot(glm::normalize(zd::vec3(to.x, 0, to.z)), self->transform().right());
        _stuck = car.speed < 4 ? _stuck + dt : 0;
        if (_reverse > 0) {
            _reverse -= dt;
            in.brake = 1;
            in.steer = -std::clamp(side * 2, -1.0f, 1.0f);
            return;
        }
        if (_stuck > 2.5f) _reverse = 1.2f, _stuck = 0;
        in.throttle = glm::dot(fwd, to) > 0 ? 1.0f : 0.6f;
        in.steer = std::clamp(side * 2, -1.0f, 1.0f);
    }
    bool external() const override { return false; }

private:
    float _stuck = 0, _reverse = 0;
};

double processCpuSeconds(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::vector<std::string> fields;
    std::string cur;
    for (char c : text.substr(close + 2)) {
        if (c == ' ') fields.push_back(cur), cur.clear();
        else cur += c;
    }
    // utime and stime are fields 14 and 15, counted from the state field as 3.
    if (fields.size() < 13) return 0;
    return (std::stod(fields[11]) + std::stod(fields[12])) / double(sysconf(_SC_CLK_TCK));
}

/// With the 28 bytes of IP and UDP header every datagram carries, as bench/net counts them.
std::uint64_t wireBytesIn(const zd::net::TrafficStats& s) { return s.bytesIn + 28 * s.datagramsIn; }

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p / 100 * double(v.size())))];
}

struct Match {
    zd::net::test::ServerProcess server;
    // The drivers outlive the rig, whose last frame still asks them for input.
    std::vector<std::unique_ptr<ChaseDriver>> drivers;
    std::vector<zd::Ref<zd::GameObject>> fighters;
    bench::ArenaRig rig;

    bool build(std::string& error) {
        if (!rig.build(error)) return false;
        for (int i = 0; i < kClients; ++i) {
            rig.addClient(server.port(), "p" + std::to_string(i));
            // One at a time, as players arrive.
            if (!rig.runUntil([&] { return rig.ownCar(i) != nullptr; }, 10)) {
                error = "client " + std::to_string(i) + " never got its car";
                return false;
            }
        }
        // Each client holds the three other players' cars, and all but the master the robot.
        if (!rig.runUntil([&] { return robot() && copies() == kClients * (kClients - 1) + kClients - 1; }, 10)) {
            error = "the clients never saw each other's cars and the robot";
            return false;
        }
        // All clients share this scene: only each car's own body stays solid, or a car would
        // collide with other clients' copies of itself.
        for (int i = 0; i < kClients; ++i)
            for (auto* remote : remotesOn(i))
                for (auto* c : remote->synchronisableObject->getComponentsInChildren<zd::Collider>(true)) c->setEnabled(false);
        // Copies that overlapped their own cars before that may have thrown them: back on the pads.
        for (int i = 0; i < kClients; ++i) {
            const zd::Transform& pad = rig.ownCar(i)->gameObject().transform();
            bench::standAt(*rig.ownCar(i), pad.position() + zd::vec3(0, 0.3f, 0), pad.rotation());
        }
        bench::standAt(*robot(), zd::vec3(0, 1, 0), zd::kIdentity);
        for (int i = 0; i < kClients; ++i) fighters.push_back(rig.ownCar(i)->synchronisableObject.get());
        fighters.push_back(robot()->synchronisableObject.get());
        for (int i = 0; i < kClients; ++i) {
            auto d = std::make_unique<ChaseDriver>();
            d->cars = &fighters;
            d->self = fighters[size_t(i)].get();
            rig.ownCar(i)->carController->setDriver(d.get());
            drivers.push_back(std::move(d));
        }
        return true;
    }

    LocalVehicle* robot() const {
        auto* r = rig.managers().front()->localRobot();
        return r && r->synchronisableObject ? r : nullptr;
    }
    /// The copies client `i` holds of the other players' cars and of the robot.
    std::vector<RemoteVehicle*> remotesOn(int i) const {
        std::vector<std::int32_t> views;
        for (int j = 0; j < kClients; ++j)
            if (auto* c = rig.ownCar(j); c && c->netraView) views.push_back(c->netraView->viewId());
        if (auto* r = robot(); r && r->netraView) views.push_back(r->netraView->viewId());
        std::vector<RemoteVehicle*> out;
        for (auto view : views) {
            auto* card = rig.managers()[size_t(i)]->cardOf(view);
            auto* remote = card ? card->getComponent<RemoteVehicle>() : nullptr;
            if (remote && remote->synchronisableObject) out.push_back(remote);
        }
        return out;
    }
    int copies() const {
        std::size_t n = 0;
        for (int i = 0; i < kClients; ++i) n += remotesOn(i).size();
        return int(n);
    }
    /// The fighters' roles: the four players, then the robot.
    VehicleBehaviour* fighter(int i) const {
        return i < kClients ? static_cast<VehicleBehaviour*>(rig.ownCar(i)) : rig.managers().front()->localRobot();
    }
    int alive() const {
        int n = 0;
        for (int i = 0; i <= kClients; ++i)
            if (auto* f = fighter(i); f && !f->isDestroyed) ++n;
        return n;
    }
};

} // namespace

namespace {

void BM_ArenaMatch(benchmark::State& state) {
    zd::log::setQuiet(true);
    const double matchSeconds = double(state.range(0));
    std::vector<double> frameMs;
    double serverCpu = 0, wall = 0;
    std::uint64_t downBytes = 0;
    int hits = 0, deaths = 0, alive = 0;
    double damage = 0;
    for (auto _ : state) {
        Match m;
        std::string error;
        if (!m.build(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::vector<std::uint64_t> downAtStart;
        for (auto& n : m.rig.nets()) downAtStart.push_back(wireBytesIn(n->traffic()));
        std::vector<float> health(kClients + 1, 100);
        const double cpuAtStart = processCpuSeconds(m.server.pid());
        const auto start = Clock::now();
        auto next = start;
        frameMs.reserve(size_t(matchSeconds * 60));
        while (Clock::now() - start < std::chrono::duration<double>(matchSeconds) && m.alive() > 1) {
            for (int i = 0; i < kClients; ++i)
                if (auto* c = m.rig.ownCar(i); c && !c->isDestroyed) c->carController->canControl = true;
            const auto t0 = Clock::now();
            m.rig.engine().step();
            frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            for (int i = 0; i <= kClients; ++i) {
                VehicleBehaviour* role = m.fighter(i);
                const float h = role ? role->health() : 0;
                if (h < health[size_t(i)]) ++hits, damage += health[size_t(i)] - h;
                if (h <= 0 && health[size_t(i)] > 0) ++deaths;
                health[size_t(i)] = h;
            }
            if (getenv("ZD_BENCH_TRACE") && frameMs.size() % 120 == 0)
                for (auto& f : m.fighters)
                    if (auto* o = f.get())
                        fprintf(stderr, "%s %.1f %.1f %.1f\n", o->name().c_str(), o->transform().position().x,
                                o->transform().position().y, o->transform().position().z);
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
            std::this_thread::sleep_until(next);
        }
        wall = std::chrono::duration<double>(Clock::now() - start).count();
        serverCpu = processCpuSeconds(m.server.pid()) - cpuAtStart;
        for (size_t i = 0; i < m.rig.nets().size(); ++i) downBytes += wireBytesIn(m.rig.nets()[i]->traffic()) - downAtStart[i];
        alive = m.alive();
    }
    state.counters["frame_ms_p50"] = percentile(frameMs, 50);
    state.counters["frame_ms_p95"] = percentile(frameMs, 95);
    state.counters["client_ms_p50"] = percentile(frameMs, 50) / kClients;
    state.counters["client_ms_p95"] = percentile(frameMs, 95) / kClients;
    state.counters["server_cpu_%"] = wall > 0 ? serverCpu / wall * 100 : 0;
    state.counters["server_cpu_us/room/s"] = wall > 0 ? serverCpu / wall * 1e6 : 0;
    state.counters["down_KB/s/client"] = wall > 0 ? double(downBytes) / wall / kClients / 1000 : 0;
    state.counters["match_s"] = wall;
    state.counters["frames"] = double(frameMs.size());
    state.counters["hits"] = hits;
    state.counters["health_lost"] = damage;
    state.counters["deaths"] = deaths;
    state.counters["left_alive"] = alive;
}

// Argument: the longest the match may last (s); it ends sooner when one car is left.
BENCHMARK(BM_ArenaMatch)->ArgNames({"max_s"})->Arg(30)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
