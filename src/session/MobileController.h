// One touch-control sub-page of the display (left/right buttons, tilt, steering
// wheel): it hands its gas and brake to the vehicle package and keeps the car
// still each time it is shown until gas or brake is first touched.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/vehicle/MobileButton.h"
#include "pages/AbstractUIScript.h"

namespace ZantorGames {

class MobileController : public AbstractUIScript {
public:
    zd::Ref<zd::MobileButton> gas;
    zd::Ref<zd::MobileButton> brake;

    void show() override;
    void onEnable() override;
    void onDisable() override;

    /// Waiting for the first gas or brake after being shown.
    bool holdingCar() const { return _holding; }

private:
    zd::Routine firstInput();
    bool pedalTouched() const;
    bool _holding = false;
};

// The three schemes differ only in layout; the types let the control page engine switch by class.
class LRMobileController : public MobileController {};
class GyroMobileController : public MobileController {};
class WheelMobileController : public MobileController {};

} // namespace ZantorGames
