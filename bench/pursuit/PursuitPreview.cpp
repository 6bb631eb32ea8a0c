// Looks at a pursuit on the simulated clock: a Hard chase in the given world with the
// player's car standing still, written at the count-down, as the police close in, after a
// passed level and when the car is wrecked.
// With "drive" the player's car flees round the world's longest road instead, righted when it
// rolls over, through every level; each level prints how the police hunt and is written once.
//   pursuit_preview OUT_DIR [WORLD] [drive]
#include "../session/SessionRig.h"

#include "data/PursuitLevelData.h"
#include "flow/GameManager.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/QualitySettings.h"
#include "content/worlds/RoadMap.h"
#include "platform/vehicle/AIController.h"
#include "platform/vehicle/CarController.h"
#include "pursuit/PolicePursuitManager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace zd;
using namespace ZantorGames;

namespace {

/// The player's car driven round the longest road of the world, from the point ahead of it.
bool fleeAlongTheRoad(CarController& car) {
    const RoadMap* map = RoadMap::current();
    if (!map || map->lines.empty()) return false;
    const RoadMap::Line& road = *std::max_element(map->lines.begin(), map->lines.end(),
                                                  [](const auto& a, const auto& b) { return a.points.size() < b.points.size(); });
    const vec3 at = car.transform().position(), ahead = car.transform().forward();
    size_t nearest = 0;
    for (size_t i = 0; i < road.points.size(); ++i)
        if (glm::length(road.points[i] - vec2(at.x, at.z)) < glm::length(road.points[nearest] - vec2(at.x, at.z))) nearest = i;
    // Round the road the way the car faces.
    const size_t n = road.points.size();
    const vec2 next = road.points[(nearest + 10) % n] - road.points[nearest];
    const bool forward = glm::dot(next, vec2(ahead.x, ahead.z)) >= 0;
    auto* ai = car.gameObject().addComponent<AIController>();
    ai->navigationMode = AIController::NavigationMode::FollowWaypoints;
    ai->maximumSpeed = 110;
    ai->waypointRadius = 10;
    for (size_t k = 5; k < n; k += 8) {
        const size_t i = forward ? (nearest + k) % n : (nearest + n - k % n) % n;
        ai->waypoints.push_back(vec3(road.points[i].x, at.y, road.points[i].y));
    }
    return true;
}

struct LevelLook {
    int samples = 0, ramming = 0, near60 = 0, far280 = 0, piled = 0, flipped = 0, playerRighted = 0;
    float damage = 0, distanceSum = 0, playerSpeed = 0;
};

template <typename Shot> bool drive(Engine& engine, Shot& shot) {
    auto* car = GameManager::Instance().vcx_CarController.get();
    if (!car || !fleeAlongTheRoad(*car)) {
        std::fprintf(stderr, "no car or no road to flee along\n");
        return false;
    }
    auto& run = PolicePursuitManager::Instance();
    std::printf("level police  mean_m  ramming<28m  within60m  over280m  piled_pairs<4m  flipped  damage/min  player_kmh  player_righted\n");
    float upsideDown = 0;
    for (int level = 0; level <= PursuitLevelData::MaxLevel(); ++level) {
        LevelLook look;
        const int steps = 40; // 20 s a level, a look every half second
        for (int k = 0; k < steps; ++k) {
            run.timerTime = 1e9f;
            engine.runFrames(30);
            const auto police = engine.findAllWithTag("Police");
            const vec3 me = car->transform().position();
            for (size_t i = 0; i < police.size(); ++i) {
                const vec3 p = police[i]->transform().position();
                const float d = glm::length(p - me);
                look.distanceSum += d;
                look.ramming += d < 28;
                look.near60 += d < 60;
                look.far280 += d > 280;
                look.flipped += police[i]->transform().up().y < 0.3f;
                for (size_t j = i + 1; j < police.size(); ++j)
                    look.piled += glm::length(police[j]->transform().position() - p) < 4;
            }
            look.damage += 100 - run.carHealth;
            run.carHealth = 100;
            look.playerSpeed += car->speed;
            // A player rights a car that lies on its side.
            upsideDown = car->transform().up().y < 0.3f ? upsideDown + 0.5f : 0;
            if (upsideDown > 1) {
                car->resetVehicle();
                ++look.playerRighted;
                upsideDown = 0;
            }
            ++look.samples;
            if (k == steps / 2) shot("drive_level" + std::to_string(level));
        }
        const float n = float(look.samples), cars = float(engine.findAllWithTag("Police").size());
        std::printf("%5d %6.0f %7.0f %12.1f %10.1f %9.1f %15.1f %8.1f %11.0f %11.0f %15d\n", level, cars,
                    look.distanceSum / (n * cars), look.ramming / n, look.near60 / n, look.far280 / n, look.piled / n,
                    look.flipped / n, look.damage / n * 120, look.playerSpeed / n, look.playerRighted);
        if (level < PursuitLevelData::MaxLevel()) {
            run.timerTime = 0;
            engine.runFrames(30);
            if (level == 0) shot("drive_levelPassed");
        }
    }
    run.carHealth = 0;
    engine.runFrames(60);
    shot("drive_wrecked");
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pursuit_preview OUT_DIR [WORLD]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string world = argc > 2 ? argv[2] : "Ruins";
    const bool driving = argc > 3 && std::string(argv[3]) == "drive";
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Engine engine;
    // A long drive draws every frame: smaller pictures keep it to minutes.
    auto r = GlRenderer::create({.width = driving ? 640 : 1280, .height = driving ? 360 : 720, .hidden = true, .vsync = false});
    if (!r) {
        std::fprintf(stderr, "no OpenGL: %s\n", r.error().c_str());
        return 1;
    }
    GlRenderer* renderer = engine.addSystem(std::move(*r));
    QualitySettings::setLevel(driving ? 1 : 3);
    bench::SessionRig rig;
    if (!rig.start(engine, world)) return 1;
    auto w = parseEnum<Enums::GameWorlds>(world);
    if (auto* table = PursuitLevelData::instance(); table && w) table->worlds[2] = *w;
    GameManager::Instance().gameType = Enums::GameType::Pursuit;
    GameManager::Instance().pursuitType = Enums::PursuitType::Hard;

    auto shot = [&](const std::string& what) {
        const std::string file = out + "/pursuit_" + world + "_" + what + ".png";
        if (auto saved = renderer->saveScreenshot(file); !saved) std::fprintf(stderr, "%s\n", saved.error().c_str());
        auto& run = PolicePursuitManager::Instance();
        std::printf("%s  level %d health %.0f police %zu\n", file.c_str(), run.currentLevel, run.carHealth,
                    engine.findAllWithTag("Police").size());
    };
    auto seconds = [&](float s) { engine.runFrames(int(s * 60)); };
    if (!bench::SessionRig::enterSession(engine)) return 1;
    seconds(2);
    shot("countdown");
    engine.runUntil([] { return GameManager::Instance().pursuitLevelTimer; }, 30);
    if (driving) return drive(engine, shot) ? 0 : 1;
    // Two levels passed early, so more police come; the car stands still and lives on.
    for (int i = 0; i < 2; ++i) {
        PolicePursuitManager::Instance().timerTime = 0;
        seconds(0.5f);
    }
    shot("levelPassed");
    for (int k = 1; k <= 4; ++k) {
        PolicePursuitManager::Instance().carHealth = 100;
        seconds(4);
        shot("chase" + std::to_string(k));
    }
    PolicePursuitManager::Instance().carHealth = 0;
    seconds(1);
    shot("wrecked");
    return 0;
}
