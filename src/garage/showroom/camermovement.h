// A camera the player slides back and forth along its depth axis with one
// finger; the slide eases in and decays once the finger lifts.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"

#include <array>

namespace ZantorGames {

class camermovement : public zd::Component {
public:
    zd::Ref<zd::Camera> camera;
    zd::vec2 rectLimitMinMax{-10, 10};
    float moveSpeed = 1;
    bool isCanReact = true;
    std::array<zd::vec3, 2> lastTouchPositions{};
    zd::vec3 currentDeltaTouchPosition{0};
    static zd::vec3 deltaTouchPosition;

    void awake() override;
    void update() override;

private:
    zd::vec3 fingerWorld(zd::vec2 screen) const;
};

} // namespace ZantorGames
