// The touch driving controls of the head-up display, and the package-wide registry
// they share: the current gas and brake buttons (handed over by the game's control
// page) and the global lock that closes the controls during count-downs and defeats.
// Every frame the steering scheme follows the game's: left/right buttons, device tilt
// or the on-screen wheel. The result goes to DriverInputs.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/vehicle/VehicleGameState.h"

namespace zd {

class GameObject;
class MobileButton;
class MobileSteeringWheel;

class MobileControls : public Component {
public:
    // The registry.
    static void setGasButton(MobileButton* b);
    static void setBrakeButton(MobileButton* b);
    static MobileButton* gasButton();
    static MobileButton* brakeButton();
    /// The global lock: while set, the touch controls give no input.
    static void lock();
    static void unlock();
    static bool locked();

    // This scheme's own parts (any may be missing).
    Ref<MobileButton> gas, brake, handbrake, boost, left, right;
    Ref<MobileSteeringWheel> steeringWheel;
    Ref<GameObject> leftRightGroup; ///< shown with the button scheme
    Ref<GameObject> wheelGroup;     ///< shown with the wheel scheme
    float tiltSensitivity = 2.5f;   ///< steering per g of sideways tilt

    SteeringScheme steeringScheme() const { return _scheme; }
    void update() override;
    void onDisable() override;

private:
    static float valueOf(const Ref<MobileButton>& b);
    float steering() const;
    SteeringScheme _scheme = SteeringScheme::Buttons;
};

} // namespace zd
