// The game started as the executable starts it, with a free-roam world chosen in a
// memory profile: what the session's preview and benchmark both run.
#pragma once

#include "content/cars/CarTemplates.h"
#include "content/game/GameScene.h"
#include "content/worlds/WorldScenes.h"
#include "data/DataAssets.h"
#include "data/PlayerModel.h"
#include "flow/FlowStartup.h"
#include "platform/audio/GameAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/Prefs.h"
#include "platform/vehicle/MobileButton.h"
#include "session/GameUIController.h"
#include "wiring/GameWiring.h"

#include <cstdio>
#include <string>

namespace ZantorGames::bench {

class SessionRig {
public:
    SessionRig() : _prefs(_store) {}

    /// Registers everything on `engine` (its renderer already added); false when content is missing.
    bool start(zd::Engine& engine, const std::string& world) {
        zd::PhysicsWorld::install(engine);
        zd::registerGameMixer(engine.resources());
        zd::registerSynthClips(engine.resources());
        if (!startPlayerData(engine.resources(), ZD_ASSET_DIR)) return false;
        if (!zd::content::registerCarTemplates(engine.resources(), ZD_ASSET_DIR)) return false;
        startFlow(engine, {});
        registerWorldScenes(engine.scenes(), ZD_ASSET_DIR);
        registerGameScene(engine);
        if (auto w = parseEnum<Enums::GameWorlds>(world)) PlayerModel::instance().setSavedPositionSceneName(*w);
        return true;
    }
    /// A hidden GL window of this size on `engine` at High quality, for pictures; null (and a
    /// message) without OpenGL.
    static zd::GlRenderer* addPictureRenderer(zd::Engine& engine, int width, int height) {
        auto r = zd::GlRenderer::create({.width = width, .height = height, .hidden = true, .vsync = false});
        if (!r) {
            std::fprintf(stderr, "no OpenGL: %s\n", r.error().c_str());
            return nullptr;
        }
        zd::GlRenderer* renderer = engine.addSystem(std::move(*r));
        zd::QualitySettings::setLevel(3);
        return renderer;
    }
    /// Loads the Game scene and waits for the display.
    static bool enterSession(zd::Engine& engine) {
        engine.scenes().loadScene("Game");
        return engine.runUntil([] { return GameUIController::instance() && GameUIController::instance()->isVisible(); },
                               60);
    }
    static zd::MobileButton* gas() {
        auto* o = zd::GameObject::find("Gas");
        return o ? o->getComponent<zd::MobileButton>() : nullptr;
    }
    /// Puts `count` computer-driven cars from the car templates on a ring around the player's
    /// car: even ones lap a square of way points, odd ones chase the player. Returns how many stand.
    static int addAiCars(int count);

private:
    GameWiring _wiring;
    zd::MemoryPreferenceStore _store;
    zd::ScopedPrefs _prefs;
};

} // namespace ZantorGames::bench
