// Looks at a pursuit on the simulated clock: a Hard chase in the given world with the
// player's car standing still, written at the count-down, as the police close in, after a
// passed level and when the car is wrecked.
//   pursuit_preview OUT_DIR [WORLD]
#include "../session/SessionRig.h"

#include "data/PursuitLevelData.h"
#include "flow/GameManager.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/QualitySettings.h"
#include "pursuit/PolicePursuitManager.h"

#include <cstdio>
#include <string>

using namespace zd;
using namespace ZantorGames;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: pursuit_preview OUT_DIR [WORLD]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string world = argc > 2 ? argv[2] : "Ruins";
    Engine engine;
    auto r = GlRenderer::create({.width = 1280, .height = 720, .hidden = true, .vsync = false});
    if (!r) {
        std::fprintf(stderr, "no OpenGL: %s\n", r.error().c_str());
        return 1;
    }
    GlRenderer* renderer = engine.addSystem(std::move(*r));
    QualitySettings::setLevel(3);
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
