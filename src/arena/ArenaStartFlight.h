// The arena's start fly-through: a camera of its own, drawn over the car camera, flies
// the world's viewpoint chain while the match is found, and once the player's car
// stands on its pad glides down to where the car camera sits behind it, then steps
// aside, before the car's controls unlock.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace ZantorGames {

class ArenaStartFlight : public zd::Component {
public:
    /// Seconds from the car's appearance to the hand-over (the car unlocks four seconds after).
    static constexpr float kLanding = 2.5f;
    /// Metres above the start pads where the chain ends while no car is there yet.
    static constexpr float kEndHeight = 25;

    /// The flight's camera with the chain's end point (tagged "StartPosition"), in the arena.
    static ArenaStartFlight* create();

    /// The chain's last viewpoint.
    zd::Ref<zd::GameObject> endPoint;
    /// Where the flight lands: the car camera.
    zd::Ref<zd::GameObject> landOn;

    bool landing() const { return _landing; }

    void update() override;
    void onDestroy() override;

private:
    void placeEndPoint();

    bool _chained = false;
    bool _placed = false;
    bool _landing = false;
    float _landed = 0;
    zd::vec3 _fromPosition{0};
    zd::quat _fromRotation{1, 0, 0, 0};
};

} // namespace ZantorGames
