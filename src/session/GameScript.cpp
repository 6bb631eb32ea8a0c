/*
 * Runs a driving session from the scene's start to its failure or end. awake publishes the
 * instance, resets the run state, creates the walking character and then hands over to the session
 * mode, which can use the shared steps here: loader, world check, car placement and display.
 * placeCar stores the car's controller in GameManager, and the lights, walking, vehicle lookup and
 * failure code read it from there, so they do little or nothing before a car is placed. Timed
 * sequences run as routines on this component.
 */
#include "session/GameScript.h"

#include "data/GameData.h"
#include "data/PlayerModel.h"
#include "flow/AdditiveSceneManager.h"
#include "flow/GameManager.h"
#include "flow/Loader.h"
#include "garage/VehicleScript.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AIController.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "session/GameMenuManager.h"
#include "session/GameUIController.h"
#include "session/GameUITimer.h"
#include "session/HudFormat.h"
#include "pages/InputManager.h"
#include "session/OnFootCharacter.h"
#include "session/PlayerVehicleScript.h"
#include "session/SessionMode.h"
#include "session/SessionModes.h"

namespace ZantorGames {

namespace {
// Does nothing when no menu manager is alive, so callers need no check of their own.
template <typename T> void changeMenu() {
    if (auto* menu = GameMenuManager::instance()) menu->changePage<T>();
}
} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// SessionMode, and the unique_ptr needs the complete type to delete it.
GameScript::GameScript() = default;
GameScript::~GameScript() = default;

zd::Hook<void(zd::GameObject&)>& GameScript::takeOffArenaParts() {
    // A function-local static is built on first use, so wiring code can set the hook without
    // depending on the order in which globals are initialised.
    static zd::Hook<void(zd::GameObject&)> h([](zd::GameObject&) {});
    return h;
}

zd::Event<>& GameScript::enterNewLevelAction() {
    static zd::Event<> event;
    return event;
}

bool GameScript::worldReady() {
    // No scene manager yet counts as not ready, so a routine polling this simply keeps waiting.
    auto* manager = GameManager::Instance().additiveSceneManager.get();
    return manager && manager->canStart();
}

void GameScript::showLoader() { changeMenu<Loader>(); }

void GameScript::showDisplay() { changeMenu<GameUIController>(); }

void GameScript::removePursuitObjects() {
    if (auto* camera = policePursuitCameraScript.get()) zd::GameObject::destroy(camera);
    if (auto* pursuit = pursuitManager.get()) zd::GameObject::destroy(pursuit);
}

void GameScript::startFromStartMarker() { startRoutine(fromStartMarker()); }

zd::Routine GameScript::fromStartMarker() {
    showLoader();
    co_await zd::until(worldReady);
    // A ready world does not imply a marker. placeCar gives up without one, so this wait has to
    // finish before it is called.
    co_await zd::until([this] { return startPosition.get() != nullptr; });
    placeCar();
    co_await zd::nextFrame();
    showDisplay();
}

void GameScript::awake() {
    _instance = this;
    auto& gm = GameManager::Instance();
    gm.gameFinished = false;
    gm.gamePhase = Enums::GamePhase::Started;
    // The character comes before the mode, so that begin can already find it through
    // dynamicCharacter.
    createCharacter();
    _mode = SessionModes::create(gm.gameType);
    if (!_mode) {
        zd::log::error("GameScript: no session mode for game type {}", nameOf(gm.gameType));
        return;
    }
    // The mode is registered before begin, so code that begin calls, such as the display's show,
    // already sees it as the active one.
    SessionModes::setActive(_mode.get());
    _mode->begin(*this);
}

void GameScript::createCharacter() {
    auto& resources = zd::Engine::current().resources();
    const std::string path = "Characters/" + PlayerModel::instance().character() + "_Game";
    zd::GameObject* character = nullptr;
    if (resources.hasTemplate(path)) {
        character = resources.instantiate(path, zd::vec3(0), zd::kIdentity);
    } else {
        zd::log::warning("GameScript: no template {}, walking with a stand-in", path);
        character = OnFootCharacter::createStandIn();
        character->addComponent<OnFootCharacter>();
    }
    if (!character) return;
    character->transform().setLocalPosition(zd::vec3(0));
    character->transform().setLocalRotation(zd::kIdentity);
    // Waits inactive: the character exists from the start of the session but takes no part until
    // it is activated.
    character->setActive(false);
    _dynamicCharacter = character;
}

// Returns null without a marker, without a template, or when the model has no controller. In the
// last case the car is still created, tagged and remembered, but is neither registered nor
// followed by the camera. With activate false the car is set up in the same way and stays
// inactive.
zd::CarController* GameScript::placeCar(bool activate) {
    auto* start = startPosition.get();
    if (!start) return nullptr;
    auto* data = GameData::instance();
    zd::Transform* car = data ? data->getCarModel(PlayerModel::instance().selectedCar(), start->transform()) : nullptr;
    if (!car) {
        zd::log::error("GameScript: no template for the selected car");
        return nullptr;
    }
    zd::GameObject& object = car->gameObject();
    _car = &object;
    object.setTag("Player");
    // The arena's parts go before the car is given its active state and its controller is looked
    // up and registered.
    takeOffArenaParts()(object);
    auto* controller = object.getComponentInChildren<zd::CarController>(true);
    object.setActive(activate);
    if (controller) {
        GameManager::Instance().setCuccrentCarController(controller);
        if (auto* manager = zd::VehicleSceneManager::instance()) manager->registerPlayerVehicle(controller);
        if (auto* camera = zd::CarCamera::player()) {
            camera->setTarget(&object);
            camera->snap();
        }
    }
    object.addComponent<PlayerVehicleScript>();
    return controller;
}

// Freezes the scene in place before the failure sequence starts: the chase camera stops, the
// inputs close, the police lose their drivers and the player's car no longer answers to forces.
void GameScript::levelFailedAction() {
    if (auto* camera = zd::Engine::current().findObjectOfType<zd::CarCamera>()) camera->setEnabled(false);
    GameManager::closeInputs();
    if (auto* holder = policeHolder.get()) {
        // The police sit two levels down, holder to position to car. Just the AI component is
        // destroyed, so the cars stay visible and the child lists being walked do not change.
        for (auto* position : holder->transform().children())
            for (auto* police : position->children())
                if (auto* ai = police->gameObject().getComponent<zd::AIController>()) zd::GameObject::destroy(ai);
    }
    if (auto* car = GameManager::Instance().vcx_CarController.get())
        if (auto* body = car->rigidbody()) body->setKinematic(true);
    startRoutine(failedLevel());
}

// The display goes at once, the mode's lost page follows after 0.5 s and the garage 5 s later,
// about 5.5 s in all. Without a mode the page is skipped but the return still happens.
zd::Routine GameScript::failedLevel() {
    if (auto* menu = GameMenuManager::instance()) menu->hidePage<GameUIController>();
    co_await zd::seconds(0.5f);
    if (_mode) _mode->showLostPage(*this);
    co_await zd::seconds(5);
    GameManager::Instance().backToGarage(false);
}

void GameScript::pauseGame(bool pause) { zd::Time::setTimeScale(pause ? 0.0f : 1.0f); }

void GameScript::setSlowMotion() {
    slowMotion = !slowMotion;
    zd::Time::setTimeScale(slowMotion ? 0.2f : 1.0f);
}

void GameScript::swichCamera() {
    if (auto* camera = zd::CarCamera::player()) camera->changeCamera();
}

void GameScript::brake() { InputManager::handBrake = 1; }

void GameScript::refreshCar(zd::GameObject* refreshButton) {
    if (refreshButton) {
        refreshButton->setActive(false);
        // The callback runs a second later, when the button may be gone, so it holds a Ref and
        // checks it instead of keeping the raw pointer.
        zd::Ref<zd::GameObject> button = refreshButton;
        invoke([button] {
            if (auto* b = button.get()) b->setActive(true);
        }, 1.0f);
    }
    auto* manager = zd::VehicleSceneManager::instance();
    if (auto* car = manager ? manager->activePlayerVehicle() : nullptr) car->resetVehicle();
}

void GameScript::setWalk() {
    if (auto* vehicle = playerVehicle()) vehicle->walkOrDrive();
}

void GameScript::setFrontLights() {
    auto* car = GameManager::Instance().vcx_CarController.get();
    if (!car) return;
    // Steps through three states: off, low beam, low and high beam together, then off again.
    auto next = HudFormat::nextLights({car->lowBeamHeadLightsOn, car->highBeamHeadLightsOn});
    car->lowBeamHeadLightsOn = next.lowBeam;
    car->highBeamHeadLightsOn = next.highBeam;
}

VehicleScript* GameScript::getVehicleScript() {
    // The lookup is repeated while the reference is empty; once found, the script is answered from
    // the reference.
    if (!vehicleScript) {
        if (auto* car = GameManager::Instance().vcx_CarController.get()) vehicleScript = VehicleScript::of(car->gameObject());
    }
    return vehicleScript.get();
}

PlayerVehicleScript* GameScript::playerVehicle() {
    auto* car = GameManager::Instance().vcx_CarController.get();
    if (!car) return nullptr;
    // The controller may sit on a child of the model while placeCar adds the script to the model's
    // root, hence the search upwards. If none is found one is added, so null is returned only when
    // there is no car.
    auto* vehicle = car->gameObject().getComponentInParent<PlayerVehicleScript>();
    if (!vehicle) vehicle = car->gameObject().addComponent<PlayerVehicleScript>();
    return vehicle;
}

void GameScript::update() {
    auto& gm = GameManager::Instance();
    auto* hud = GameUIController::instance();
    // Health is pushed every frame; the slider ignores an unchanged value, so this costs little.
    if (gm.playerRefference && hud) hud->setHealthSlider(gm.health);
    if (_mode) _mode->update(*this);
}

void GameScript::onDestroy() {
    if (_instance.get() == this) _instance = nullptr;
    startPosition = nullptr;
    // The mode ends while it is still registered as active and gets this session passed in, since
    // instance() may already be null. The registration is then cleared unless another session's
    // mode has replaced it.
    if (_mode) _mode->end(*this);
    if (SessionModes::active() == _mode.get()) SessionModes::setActive(nullptr);
}

} // namespace ZantorGames
