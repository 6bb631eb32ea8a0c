// The vehicle package's scene manager: which car the player drives, the option to take
// the first car that appears, the driving-behaviour presets with the selected index, and
// a short info text for the screen when the preset changes.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/vehicle/BehaviorPreset.h"

#include <string>
#include <vector>

namespace zd {

class CarController;

class VehicleSceneManager : public Component {
public:
    VehicleSceneManager();

    static VehicleSceneManager* instance();

    bool registerFirstVehicleAsPlayer = true;
    /// Index 0 leaves each car's own settings; 1 normal, 2 drift.
    std::vector<BehaviorPreset> behaviorTypes;
    float infoLabelDuration = 2; ///< s the info text stays

    CarController* activePlayerVehicle() const { return _active.get(); }
    /// The player's car from now on: it gets the player's input, and no other car has it.
    /// The selected preset goes on it, except its assist switches (the player's own).
    void registerPlayerVehicle(CarController* car);
    int behaviorSelectedIndex() const { return _selected; }
    /// Selects a preset and puts it on the player's car at once.
    void setBehavior(int index);
    const std::string& infoLabel() const { return _info; }

    /// Called by every car controller when it is created.
    static void carCreated(CarController& car);
    static void applyBehaviorTo(CarController& car, bool withAssists = true);

    void awake() override;
    void onDestroy() override;
    void update() override;

private:
    Ref<CarController> _active;
    int _selected = 1;
    std::string _info;
    float _infoTimer = 0;
};

} // namespace zd
