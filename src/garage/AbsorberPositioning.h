// A brake caliper that follows its wheel up and down and with the steering mount,
// but not with the wheel's spin: it hangs on a pivot that tracks the wheel centre.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace zd {
class GameObject;
class WheelCollider;
} // namespace zd

namespace ZantorGames {

class AbsorberPositioning : public zd::Component {
public:
    zd::Ref<zd::WheelCollider> wheelCollider;
    zd::Ref<zd::GameObject> newPivot;

    void start() override;
    void update() override;
};

} // namespace ZantorGames
