#include "GameApp.h"

#include "Platform.h"
#include "ScriptHooks.h"
#include "content/cars/CarTemplates.h"
#include "content/characters/CharacterTemplates.h"
#include "content/characters/ChooseCharacterScene.h"
#include "content/game/GameScene.h"
#include "content/traffic/TrafficScene.h"
#include "content/garage/GarageScene.h"
#include "content/worlds/WorldPictures.h"
#include "content/worlds/WorldScenes.h"
#include "data/DataAssets.h"
#include "flow/FlowStartup.h"
#include "wiring/GameWiring.h"
#include "arena/ArenaConnection.h"
#include "arena/ArenaPlayerScript.h"
#include "arena/ArenaRobotPilot.h"
#include "platform/ads/AdsSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextClip.h"
#include "platform/render/Renderer.h"
#include "platform/store/DataDir.h"
#include "platform/store/DataDirLock.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/ui/sample/UiSampleScene.h"
#include "platform/vehicle/sample/DrivingSampleScene.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <iostream>
#include <random>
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

/// Milliseconds since the process started (the kernel's start time, not main's).
double processMilliseconds() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    // Field 22 of the file (the 20th after the command name) is the start time in clock ticks.
    for (int i = 0; i < 20 && rest >> field; ++i) {
    }
    double startTicks = std::atof(field.c_str());
    double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec up{};
    clock_gettime(CLOCK_BOOTTIME, &up);
    return (up.tv_sec + up.tv_nsec * 1e-9 - startTicks / ticks) * 1000.0;
}

int fail(const std::string& why, int code = 1) {
    std::cerr << "zantor-drive: " << why << "\n";
    return code;
}

struct ResetPrefs {
    ~ResetPrefs() { setPrefs(nullptr); }
};

} // namespace

int runGame(const GameOptions& o) {
    auto dataDir = resolveDataDir(o.dataDir);
    if (!dataDir) return fail(dataDir.error());
    auto lock = DataDirLock::acquire(*dataDir);
    if (!lock) return fail(lock.error());
    auto store = SqlitePreferenceStore::open(*dataDir);
    if (!store) return fail(store.error());
    setPrefs(store->get());
    ResetPrefs resetPrefs;

    EngineConfig config;
    config.clock = makeClock(o);
    // Without --seed every run (and every new player's name) must differ; the seed is
    // logged so a run that showed something odd can be replayed.
    const uint64_t seed = o.seed ? *o.seed : (uint64_t(std::random_device{}()) << 32) ^ std::random_device{}();
    config.seed = seed;
    config.seeded = true;
    Engine engine(std::move(config));

    auto renderer = startPlatform(engine, o);
    if (!renderer) return fail(renderer.error());

    // Content first, then the profile: its first use creates the player's defaults.
    const std::filesystem::path assets = o.assetDir.empty() ? ZD_ASSET_DIR : o.assetDir;
    if (auto started = ZantorGames::startPlayerData(engine.resources(), assets); !started)
        return fail(started.error());

    if (auto cars = content::registerCarTemplates(engine.resources(), assets); !cars) return fail(cars.error());
    if (auto worlds = ZantorGames::checkWorldFiles(assets); !worlds) return fail(worlds.error());
    content::registerCharacterTemplates(engine.resources());

    ZantorGames::GameWiring wiring;
    ZantorGames::FlowStartup flow;
    flow.services.analyticsDir = *dataDir;
    flow.services.ads.mode = ads::parseAdsMode(o.ads);
    flow.reachability.host = o.serverHost;
    flow.reachability.port = o.serverPort;
    ZantorGames::ArenaConnection::setServer(o.serverHost, o.serverPort);
    ZantorGames::ArenaRobotPilot::autopilot = o.arenaAutopilot;
    ZantorGames::ArenaPlayerScript::damageScale = o.arenaDamageScale;
    if (o.servers.size() > 1 || !o.region.empty()) {
        std::vector<zd::net::ServerAddress> lobbies;
        for (const auto& [host, port] : o.servers) lobbies.push_back({host, static_cast<std::uint16_t>(port)});
        ZantorGames::ArenaConnection::setLobbies(std::move(lobbies), o.region);
    }
    ZantorGames::startFlow(engine, flow);
    // Content scenes replace the flow's named shells, so they come after it.
    ZantorGames::registerWorldScenes(engine.scenes(), assets);
    ZantorGames::registerWorldPictures(engine.resources(), assets);
    content::registerChooseCharacterScene(engine.scenes());
    content::registerGarageScene(engine.scenes());
    ZantorGames::registerGameScene(engine);
    ZantorGames::registerTrafficScenes(engine);
    registerUiSampleScene(engine.scenes());
    registerDrivingSampleScene(engine.scenes());

    auto& scenes = engine.scenes();
    if (!scenes.hasScene(o.scene)) return fail("unknown scene '" + clipped(o.scene) + "'", 2);
    scenes.loadScene(o.scene);

    ScriptOutcome script;
    if (o.script) {
        // A headless script with no frame limit ends the run when it is done.
        bool quitWhenDone = o.headless && !o.frames && !o.seconds;
        if (auto s = startScript(engine, **renderer, *o.script, quitWhenDone, script); !s) return fail(s.error(), 2);
    }

    if (!o.seed) log::info("Random seed {} (pass --seed {} to replay the run)", seed, seed);
    const bool paced = o.headless && o.realtime;
    long frame = 0;
    while (!finished(engine, o, frame)) {
        auto frameStart = std::chrono::steady_clock::now();
        engine.step();
        if (++frame == 1) {
            log::info("First frame after {:.0f} ms", processMilliseconds());
            if (!o.headless) openSoundDevice();
        }
        // A window paces itself on vsync; a headless real-time run sleeps to 60 frames per second.
        if (paced) std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
    }

    if (o.screenshot) {
        if (auto shot = (*renderer)->saveScreenshot(*o.screenshot); !shot)
            log::warning("No screenshot written: {}", shot.error());
    }
    if (script.failed) return fail("script failed: " + script.failure);
    return 0;
}

} // namespace zd::app
