// The garage's registry of the two customisers of the car on show: they put
// themselves here when enabled, and the customisation pages reach them through it.
#pragma once

#include "data/SingletonDataAsset.h"
#include "platform/core/Object.h"

namespace ZantorGames {

class VehicleWheelsCustomizer;
class VehicleCustomizer;

class VehicleCustomizerData : public SingletonDataAsset<VehicleCustomizerData> {
public:
    static constexpr const char* assetName = "VehicleCustomizerData";

    zd::Ref<VehicleWheelsCustomizer> currentVehicleWheelsCustomizer;
    zd::Ref<VehicleCustomizer> currentVehicleCustomizer;
};

} // namespace ZantorGames
