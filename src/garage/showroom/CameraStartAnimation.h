// At the start of an arena or online session, flies the camera through the
// waypoints under "CameraStartPosition" to the start position, and gives up the
// camera as soon as the player's car exists.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace ZantorGames {

class CameraStartAnimation : public zd::Component {
public:
    float speed = 10;
    zd::Ref<zd::GameObject> startPositionTransform;
    zd::Ref<zd::GameObject> cameraStartPositionTransform;
    zd::Ref<zd::GameObject> thisTransform;
    zd::Ref<zd::GameObject> target;
    int currentTargetIndex = 0;

    void awake() override;
    void update() override;

private:
    zd::Routine setUp();
    void chooseTarget();
};

} // namespace ZantorGames
