/*
 * Prepares a pursuit session and adds police as levels pass. begin() subscribes to the new-level
 * event and starts startUp(), which waits for the scenes and the start marker, places the player's
 * car without control, starts the first police set and opens the count-down. Cars of that first
 * set wait in chasingCar() until pursuitLevelTimer is set, while those added by enterNewLevel()
 * once it is set drive at once.
 */
#include "pursuit/PursuitSetUp.h"

#include "flow/AdditiveSceneManager.h"
#include "flow/GameManager.h"
#include "flow/Loader.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Transform.h"
#include "platform/vehicle/AIController.h"
#include "platform/vehicle/CarController.h"
#include "pursuit/DamageCollisionScript.h"
#include "pursuit/PoliceChaseTactics.h"
#include "pursuit/PursuitTrail.h"
#include "pursuit/PolicePursuitManager.h"
#include "pursuit/PursuitCameraAnimationScript.h"
#include "pursuit/PursuitLevelPassedPopUp.h"
#include "pursuit/PursuitStartTimerScript.h"
#include "data/PursuitLevelData.h"
#include "session/GameMenuManager.h"
#include "session/GameScript.h"
#include "session/GameUIController.h"
#include "session/GameUITimer.h"

#include <fmt/format.h>

namespace ZantorGames {

// A running timer marks a later set, whose size is the enum value plus one, so the numeric order
// of PursuitType matters here.
int PursuitSetUp::policeCarsPerSet(Enums::PursuitType type, bool timerRunning) {
    if (timerRunning) return static_cast<int>(type) + 1;
    return type == Enums::PursuitType::Hard ? 4 : 1;
}

float PursuitSetUp::spawnOffset(int alreadyThere) {
    // 0, +5, -5, +10, -10 ... so cars of later sets stand beside the ones still waiting.
    const int step = (alreadyThere + 1) / 2;
    // Odd counts give a positive offset, even ones a negative: 3 gives step 2 and +10, 4 gives
    // step 2 and -10.
    return float(step) * 5.0f * (alreadyThere % 2 == 1 ? 1.0f : -1.0f);
}

void PursuitSetUp::begin(GameScript& game) {
    _game = &game;
    // The callback captures this, so the registration is kept in a member and dropped in
    // onDestroy().
    _newLevel = GameScript::enterNewLevelAction().subscribe([this] { enterNewLevel(); });
    startRoutine(startUp());
}

zd::Routine PursuitSetUp::startUp() {
    co_await zd::until([] {
        auto* manager = GameManager::Instance().additiveSceneManager.get();
        return manager && manager->canStart();
    });
    auto* menu = GameMenuManager::instance();
    if (menu) menu->changePage<Loader>();
    auto* game = _game.get();
    if (!game) co_return;
    // Set before policeSetUp() starts, which gives up without a holder.
    game->policeHolder = zd::GameObject::findWithTag("PolicePositions");
    if (auto* platforms = zd::GameObject::findWithTag("Platforms")) platforms->setActive(false);
    GameManager::closeInputs();
    co_await zd::until([game] { return game->startPosition.get() != nullptr; });
    zd::CarController* car = game->placeCar(false);
    if (car) {
        car->canControl = false;
        // PolicePursuitManager::init() leaves this position to the session; it is set once the car
        // has been placed.
        PolicePursuitManager::Instance().lastPosition = car->transform().position();
        // The check keeps a second damage script off the car, which would take health twice for
        // one hit.
        if (auto* placed = game->playerCar(); placed && !placed->getComponent<DamageCollisionScript>()) {
            placed->addComponent<DamageCollisionScript>();
            placed->addComponent<PursuitTrail>();
        }
    }
    if (auto* pursuit = game->pursuitManager.get()) pursuit->setActive(true);
    // Runs beside this routine: it starts spawning after 0.1 s, while the loader page is kept for
    // a second.
    startRoutine(policeSetUp());
    co_await zd::seconds(1);
    if (menu) menu->changePage<GameUIController>();
    // The display already shows the run's level under the count-down, not its own defaults.
    if (auto* hud = GameUIController::instance()) {
        hud->setLevel(PolicePursuitManager::Instance().currentLevel, false);
        hud->setStars(PolicePursuitManager::Instance().currentLevel);
    }
    if (auto* placed = game->playerCar()) placed->setActive(true);
    if (!menu || !menu->showPage<PursuitStartTimerScript>())
        zd::log::warning("PursuitSetUp: no count-down page, the chase waits");
}

zd::Routine PursuitSetUp::policeSetUp() {
    co_await zd::seconds(0.1f);
    auto& gm = GameManager::Instance();
    // Read once, so the whole set is treated alike even if the timer starts while its cars are
    // still being made.
    const bool timerRunning = gm.pursuitLevelTimer;
    const int count = policeCarsPerSet(gm.pursuitType, timerRunning);
    auto& resources = zd::Engine::current().resources();
    auto* game = _game.get();
    zd::GameObject* holder = game ? game->policeHolder.get() : nullptr;
    if (!holder || !resources.hasTemplate("Vehicles/Police")) {
        zd::log::warning("PursuitSetUp: no police positions or police car template");
        co_return;
    }
    const int level = PolicePursuitManager::Instance().currentLevel;
    for (int i = 0; i < count; ++i) {
        // One car a frame: a whole set made at once makes its frame stand out, and a few
        // frames apart the cars still arrive together.
        if (i > 0) {
            co_await zd::nextFrame();
            // The game or the holder may have gone during the wait, so both are looked up again.
            game = _game.get();
            holder = game ? game->policeHolder.get() : nullptr;
            if (!holder) co_return;
        }
        // The positions limit the set: with 3 of them, a set of 4 yields 3 cars.
        if (i >= holder->transform().childCount()) break;
        zd::Transform* position = holder->transform().getChild(i);
        zd::GameObject* police = resources.instantiate("Vehicles/Police", zd::vec3(0), zd::kIdentity, &position->gameObject());
        if (!police) continue;
        auto* ai = police->getComponentInChildren<zd::AIController>(true);
        if (ai) {
            ai->navigationMode = zd::AIController::NavigationMode::ChaseTarget;
            ai->target = game->playerCar();
        }
        // The count runs on across sets, so a car of a later set gets a new place in the pack:
        // after slots 0 to 3 the next set begins at 4.
        police->addComponent<PoliceChaseTactics>()->slot = _spawned++;
        auto* audio = police->getComponentInChildren<zd::AudioSource>(true);
        policeAudio = audio;
        if (timerRunning) {
            if (ai) ai->setEnabled(true);
        } else {
            if (audio) audio->setEnabled(false);
            // One waiting routine per car, so each driver is woken separately.
            if (ai) startRoutine(chasingCar(ai));
        }
        police->setName(police->name() + "_" + std::to_string(level) + fmt::format("_ {0}", i));
        police->transform().setLocalPosition(zd::vec3(0));
        police->transform().setRotation(position->rotation());
        // A car of an earlier set may still stand on this position: park beside it.
        int there = 0;
        for (zd::Transform* other : position->children())
            if (&other->gameObject() != police && glm::length(other->position() - position->position()) < 4.0f) ++there;
        if (there > 0) police->transform().setPosition(position->position() + position->right() * spawnOffset(there));
        // Only the first car of the first set is filmed; later sets join without an intro.
        if (i == 0 && !timerRunning) {
            if (auto* camera = game->policePursuitCameraScript.get()) camera->setActive(true);
            if (auto* camera = game->policePursuitCameraScript.get())
                if (auto* intro = camera->getComponent<PursuitCameraAnimationScript>(); intro && game->playerCar())
                    intro->init(*police, game->playerCar()->transform().localPosition());
        }
    }
}

// Takes a Ref because the car may be destroyed during the wait; the Ref is then empty and the
// routine ends.
zd::Routine PursuitSetUp::chasingCar(zd::Ref<zd::AIController> ai) {
    co_await zd::until([] { return GameManager::Instance().pursuitLevelTimer; });
    auto* driver = ai.get();
    if (!driver) co_return;
    if (auto* police = driver->gameObject().getComponentInParent<zd::CarController>()) police->setEnabled(true);
    driver->setEnabled(true);
    if (auto* car = GameManager::Instance().vcx_CarController.get()) car->setEnabled(true);
}

// passedLevel() raises its event at the top level too, so another police set arrives although the
// level number stays the same.
void PursuitSetUp::enterNewLevel() {
    if (auto* menu = GameMenuManager::instance()) menu->showPage<PursuitLevelPassedPopUp>();
    const int level = PolicePursuitManager::Instance().currentLevel;
    const int top = PursuitLevelData::MaxLevel();
    if (auto* hud = GameUIController::instance()) {
        hud->setLevel(level, level == top);
        hud->setStars(level);
    }
    startRoutine(policeSetUp());
}

void PursuitSetUp::update() {
    auto* hud = GameUIController::instance();
    auto* timer = hud ? hud->getTimer() : nullptr;
    // Only shows the time left; nothing is counted down here.
    if (timer) timer->setTimer(PolicePursuitManager::Instance().timerTime);
}

// Without this the event could still call into the destroyed component.
void PursuitSetUp::onDestroy() { _newLevel.reset(); }

} // namespace ZantorGames
