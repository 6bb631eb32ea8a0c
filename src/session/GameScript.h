// The driving session in the Game scene: creates the on-foot character, picks the
// session mode of the game type and lets it set the session up; places the player's
// car on the start marker; owns the display's in-session actions (pause, slow motion,
// camera, reset, walking, lights) and the failure sequence.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Hook.h"
#include "platform/core/Routine.h"

#include <memory>

namespace zd {
class CarController;
}

namespace ZantorGames {

class VehicleScript;
class PlayerVehicleScript;
class SessionMode;

class GameScript : public zd::Component {
public:
    GameScript();
    ~GameScript() override;

    static GameScript* instance() { return _instance.get(); }
    /// Raised by the pursuit when a level is passed.
    static zd::Event<>& enterNewLevelAction();
    /// Takes the arena's parts off a car made for another session (answered by the arena's wiring; fallback: nothing).
    static zd::Hook<void(zd::GameObject&)>& takeOffArenaParts();

    zd::Ref<zd::GameObject> charCamera;
    zd::Ref<zd::GameObject> pursuitManager;
    zd::Ref<zd::GameObject> policePursuitCameraScript;
    zd::Ref<zd::GameObject> policeHolder;
    zd::Ref<zd::GameObject> startPosition;
    zd::Ref<VehicleScript> vehicleScript;
    bool slowMotion = false;

    zd::GameObject* dynamicCharacter() const { return _dynamicCharacter.get(); }
    /// The player's car once placed.
    zd::GameObject* playerCar() const { return _car.get(); }

    void levelFailedAction();
    void pauseGame(bool pause);
    void setSlowMotion();
    static void swichCamera();
    static void brake();
    void refreshCar(zd::GameObject* refreshButton);
    void setWalk();
    static void setFrontLights();
    VehicleScript* getVehicleScript();
    /// The session's walking and repair-point behaviour on the player's car.
    PlayerVehicleScript* playerVehicle();

    /// Creates the selected car on the start marker and makes it the player's; null without a template.
    zd::CarController* placeCar(bool activate = true);
    /// The session's mode (null when no mode is registered for the game type).
    SessionMode* mode() const { return _mode.get(); }

    // Shared steps of the modes' start-ups.
    /// The additive world is loaded and active.
    static bool worldReady();
    static void showLoader();
    static void showDisplay();
    /// Outside a pursuit the pursuit's manager and intro camera go.
    void removePursuitObjects();
    /// The loader until the world and its start marker are in, then the car on the marker and the display.
    void startFromStartMarker();

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    zd::Routine fromStartMarker();
    zd::Routine failedLevel();
    void createCharacter();

    zd::Ref<zd::GameObject> _dynamicCharacter;
    zd::Ref<zd::GameObject> _car;
    std::unique_ptr<SessionMode> _mode;
    static inline zd::Ref<GameScript> _instance;
};

} // namespace ZantorGames
