// Cost of driving N cars for one 0.02 s step on a 256 x 256 height field: our engine
// step with car controllers and AI drivers, against plain Bullet ray-cast vehicles.
#include "BareVehicles.h"
#include "BenchTerrain.h"

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/AIController.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>

namespace zd::bench {
namespace {

std::map<int, double> gOurs, gBare; // µs per car per step, by car count

using Clock = std::chrono::steady_clock;

void recordPerCar(benchmark::State& state, Clock::duration spent, int cars, std::map<int, double>& into) {
    double us = std::chrono::duration<double, std::micro>(spent).count() / double(state.iterations()) / cars;
    state.counters["us_per_car_step"] = us;
    into[cars] = us;
}

void ours(benchmark::State& state) {
    const int n = int(state.range(0));
    log::setQuiet(true);
    EngineConfig cfg;
    cfg.clock = std::make_unique<SimulatedClock>(0.02); // one physics step per frame
    Engine engine(std::move(cfg));
    PhysicsWorld::install(engine);
    auto* terrain = GameObject::create("Terrain");
    terrain->setLayer(Layers::Terrain);
    terrain->transform().setPosition({BenchTerrain::kOrigin, 0, BenchTerrain::kOrigin});
    auto* hf = terrain->addComponent<HeightFieldCollider>();
    hf->columns = hf->rows = BenchTerrain::kSize;
    hf->cellSize = BenchTerrain::kCell;
    hf->heights = BenchTerrain::heights();
    std::vector<CarController*> controllers;
    for (int i = 0; i < n; ++i) {
        float x, y, z;
        BenchTerrain::startSpot(i, x, y, z);
        auto* car = CarBuilder::build({}, {x, y, z});
        controllers.push_back(CarBuilder::controllerOf(car));
        auto* ai = car->addComponent<AIController>();
        ai->navigationMode = AIController::NavigationMode::Wander;
        ai->maximumSpeed = 80;
    }
    engine.runFrames(50); // land on the springs first
    Clock::duration spent{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine.step();
        spent += Clock::now() - t0;
    }
    recordPerCar(state, spent, n, gOurs);
    // Shows both sides really drive (an upturned or stuck car would be cheap).
    double kmh = 0;
    for (auto* c : controllers) kmh += c->speed;
    state.counters["mean_kmh"] = kmh / n;
}

void bare(benchmark::State& state) {
    const int n = int(state.range(0));
    BareVehicles cars(n);
    for (int i = 0; i < 50; ++i) cars.step();
    Clock::duration spent{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        cars.step();
        spent += Clock::now() - t0;
    }
    recordPerCar(state, spent, n, gBare);
    state.counters["mean_kmh"] = cars.meanSpeedKmh();
}

BENCHMARK(ours)->Name("ours_cars_with_ai")->Arg(1)->Arg(8)->Arg(25)->Unit(benchmark::kMicrosecond);
BENCHMARK(bare)->Name("bare_btRaycastVehicle")->Arg(1)->Arg(8)->Arg(25)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zd::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\ncars  ours us/car/step  bare us/car/step  ratio\n");
    for (auto& [n, us] : zd::bench::gOurs) {
        auto it = zd::bench::gBare.find(n);
        if (it == zd::bench::gBare.end()) continue;
        std::printf("%4d  %18.2f  %16.2f  %5.2f\n", n, us, it->second, us / it->second);
    }
    return 0;
}
