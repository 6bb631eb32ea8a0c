// A shock absorber and coil spring of a car model that follow the wheel: the two
// halves of the absorber point at each other and the spring stretches between them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zd {
class GameObject;
}

namespace ZantorGames {

class SuspensionScript : public zd::Component {
public:
    zd::Ref<zd::GameObject> AbsorberUp;
    zd::Ref<zd::GameObject> AbsorberDown;
    zd::Ref<zd::GameObject> Spring;

    /// Length of the spring model along its local z at scale 1 (m).
    static constexpr float springModelLength = 0.4953054f;
    /// Spring z scale for a distance between the absorber ends: 0.1 m of it are the end caps.
    static float springScaleFor(float distance) { return (distance - 0.1f) / springModelLength; }

    void fixedUpdate() override;
    /// One step of the follow (also what fixedUpdate does).
    void follow();
};

} // namespace ZantorGames
