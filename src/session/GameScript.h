// The driving session in the Game scene: creates the on-foot character, waits for
// the world, places the player's car on the start marker and sets the session up
// for its game type; owns the display's in-session actions (pause, slow motion,
// camera, reset, walking, lights) and the failure sequence.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <functional>

namespace zd {
class CarController;
}

namespace ZantorGames {

class VehicleScript;
class PlayerVehicleScript;

class GameScript : public zd::Component {
public:
    /// Where the arena subsystem plugs in; until it does an arena session only logs.
    struct Links {
        std::function<void()> setArena;
        std::function<void()> unSetArena;
    };
    static Links& links();
    static GameScript* instance() { return _instance.get(); }
    /// Raised by the pursuit when a level is passed.
    static std::vector<std::function<void()>>& enterNewLevelAction();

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

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    zd::Routine freeStartUp();
    zd::Routine arenaStartUp();
    zd::Routine failedLevel();
    void createCharacter();

    zd::Ref<zd::GameObject> _dynamicCharacter;
    zd::Ref<zd::GameObject> _car;
    float _drivingTime = 0;
    static inline zd::Ref<GameScript> _instance;
};

} // namespace ZantorGames
