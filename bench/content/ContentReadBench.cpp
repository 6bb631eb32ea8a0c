// What reading the shipped content costs at start-up: the data assets, the car shapes
// and every world file, against parsing the same world text alone (the share the
// field checks and the parser's field tracking add).
#include "content/cars/CarShape.h"
#include "content/worlds/WorldDescription.h"
#include "content/worlds/WorldScenes.h"
#include "data/DataAssets.h"
#include "platform/core/ResourceStore.h"
#include "platform/json/JsonFile.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = ZD_ASSET_DIR;

std::string worldText(int index) {
    std::ifstream in(ZantorGames::worldFile(kAssets, ZantorGames::kWorldSceneNames[size_t(index)]));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_DataAssets(benchmark::State& state) {
    for (auto _ : state) {
        zd::ResourceStore resources;
        if (!ZantorGames::registerDataAssets(resources, kAssets)) state.SkipWithError("data assets do not load");
    }
}
BENCHMARK(BM_DataAssets)->Unit(benchmark::kMicrosecond);

void BM_CarShapes(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(zd::content::readCarShapes(kAssets / "Vehicles" / "CarShapes.json"));
}
BENCHMARK(BM_CarShapes)->Unit(benchmark::kMicrosecond);

void BM_AllWorldFiles(benchmark::State& state) {
    for (auto _ : state)
        if (!ZantorGames::checkWorldFiles(kAssets)) state.SkipWithError("a world file does not read");
}
BENCHMARK(BM_AllWorldFiles)->Unit(benchmark::kMicrosecond);

/// The largest world file, parsed only.
void BM_WorldParseOnly(benchmark::State& state) {
    const std::string text = worldText(4);
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}
BENCHMARK(BM_WorldParseOnly)->Unit(benchmark::kMicrosecond);

/// The same with the parser tracking the field it is in.
void BM_WorldParseTracked(benchmark::State& state) {
    const std::string text = worldText(4);
    for (auto _ : state) benchmark::DoNotOptimize(zd::parseJson(text, "RailwayStation.json"));
}
BENCHMARK(BM_WorldParseTracked)->Unit(benchmark::kMicrosecond);

/// Tracked, and read into its description.
void BM_WorldParseAndRead(benchmark::State& state) {
    const std::string text = worldText(4);
    for (auto _ : state) {
        auto json = zd::parseJson(text, "RailwayStation.json");
        benchmark::DoNotOptimize(ZantorGames::parseWorldDescription(*json, "RailwayStation.json"));
    }
}
BENCHMARK(BM_WorldParseAndRead)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
