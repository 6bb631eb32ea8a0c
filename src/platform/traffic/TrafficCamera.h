// The traffic run's car camera: three views of the followed car (chase, high chase,
// bumper) stepped through with changeCameraMode(), easing after the car.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace zd {

class TrafficCamera : public Component {
public:
    static constexpr int kModeCount = 3;
    static TrafficCamera* instance() { return _instance.get(); }

    Ref<GameObject> target;
    /// 0 chase, 1 high chase, 2 bumper.
    int cameraMode = 0;
    float smooth = 8; ///< 1/s

    void changeCameraMode() { cameraMode = (cameraMode + 1) % kModeCount; }
    /// Jumps to the wanted spot.
    void snap() { _snap = true; }

    void awake() override { _instance = this; }
    void lateUpdate() override;
    void onDestroy() override;

private:
    bool _snap = true;
    static inline Ref<TrafficCamera> _instance;
};

} // namespace zd
