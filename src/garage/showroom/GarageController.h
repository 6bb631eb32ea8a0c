// The showroom: which of the five garage cars stands on the display spot, which
// car is selected, where the garage camera goes for each customisation state,
// and the character that walks the hall.
#pragma once

#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"

#include <string>
#include <vector>

namespace ZantorGames {

class VehicleCustomizer;

class GarageController : public zd::Component {
public:
    static GarageController* instance() { return _instance.get(); }

    /// In menu order; an empty slot stands for a car whose template was missing.
    std::vector<zd::Ref<zd::GameObject>> cars;
    zd::Ref<zd::GameObject> placeToInstantiate;
    zd::Ref<zd::Text> currentCarName;
    zd::Ref<zd::GameObject> customizeDefaultCameraHolder, wheelCameraHolder, bodyColorCameraHolder;
    zd::Ref<zd::GameObject> person;

    zd::CarController* currentCarController() const { return _currentCarController.get(); }
    VehicleCustomizer* currentCustomizableVehicle() const { return _currentCustomizableVehicle.get(); }

    void awake() override;
    void onDestroy() override;

    void showCurrentCar();
    void setCameraState(Enums::GarageCameraState state);
    void setCharater(bool state);

private:
    void createPerson();

    zd::Ref<zd::CarController> _currentCarController;
    zd::Ref<VehicleCustomizer> _currentCustomizableVehicle;
    static zd::Ref<GarageController> _instance;
};

} // namespace ZantorGames
