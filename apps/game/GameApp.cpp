#include "GameApp.h"

#include "data/DataAssets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/DataDir.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqlitePreferenceStore.h"

#include <chrono>
#include <iostream>
#include <thread>

namespace zd::app {
namespace {

std::unique_ptr<Clock> makeClock(const GameOptions& o) {
    if (o.headless && !o.realtime) return std::make_unique<SimulatedClock>(1.0 / 60.0);
    return std::make_unique<RealClock>();
}

bool finished(Engine& engine, const GameOptions& o, long frame) {
    if (engine.quitRequested()) return true;
    if (o.frames && frame >= *o.frames) return true;
    if (o.seconds && engine.time().unscaledTime >= *o.seconds) return true;
    return false;
}

} // namespace

int runGame(const GameOptions& o) {
    auto dataDir = resolveDataDir(o.dataDir);
    if (!dataDir) {
        std::cerr << "zantor-drive: " << dataDir.error() << "\n";
        return 1;
    }
    auto store = SqlitePreferenceStore::open(*dataDir);
    if (!store) {
        std::cerr << "zantor-drive: " << store.error() << "\n";
        return 1;
    }
    setPrefs(store->get());
    struct ResetPrefs {
        ~ResetPrefs() { setPrefs(nullptr); }
    } resetPrefs;

    EngineConfig config;
    config.clock = makeClock(o);
    if (o.seed) {
        config.seed = *o.seed;
        config.seeded = true;
    }
    Engine engine(std::move(config));

    // Content first, then the profile: its first use creates the player's defaults.
    if (auto started = ZantorGames::startPlayerData(engine.resources(), ZD_ASSET_DIR); !started) {
        std::cerr << "zantor-drive: " << started.error() << "\n";
        return 1;
    }

    auto& scenes = engine.scenes();
    if (scenes.hasScene(o.scene)) {
        scenes.loadScene(o.scene);
    } else if (o.sceneGiven) {
        std::cerr << "zantor-drive: unknown scene '" << o.scene << "'\n";
        return 2;
    }

    const bool paced = !o.headless || o.realtime;
    long frame = 0;
    while (!finished(engine, o, frame)) {
        auto frameStart = std::chrono::steady_clock::now();
        engine.step();
        ++frame;
        if (paced) std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
    }
    return 0;
}

} // namespace zd::app
