// Puts a car template together from its shape: the painted body and glass, trim
// and lamps, the physics body and hit zones, four wheels with holders, brakes,
// calipers, suspension and smoke, the reference points, the customisers and a
// car controller tuned for the car.
#pragma once

#include "content/cars/CarBodyMeshes.h"
#include "content/cars/CarShape.h"
#include "data/Enums.h"

#include <memory>

namespace zd {
class GameObject;
}

namespace zd::content {

/// Shared meshes of one car model, built once and reused by every instance.
struct CarModel {
    CarShape shape;
    ZantorGames::Enums::Cars car = ZantorGames::Enums::Cars::G63;
    CarBodyMeshes body;
    MeshPtr brakeDisc;
    MeshPtr caliper;
    MeshPtr absorberUp, absorberDown, spring;
    MeshPtr far; ///< the whole car in one low mesh, for distant cars
    MeshPtr middleWheels; ///< low wheels for the middle distance
};

std::shared_ptr<CarModel> makeCarModel(const CarShape& shape, ZantorGames::Enums::Cars car);
/// Wheel order: 0 front right, 1 rear right, 2 front left, 3 rear left.
GameObject* assembleCar(const CarModel& model);

} // namespace zd::content
