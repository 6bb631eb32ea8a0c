// The camera that follows the player's car: chase, near chase, hood, orbit and top
// views, stepped through with changeCamera(). It moves its own object's Transform
// (the renderer's Camera sits on the same object), eases toward the wanted spot and
// pulls in in front of walls so it never ends up inside one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace zd {

class GameObject;
class Rigidbody;

class CarCamera : public Component {
public:
    enum class Mode { Chase = 0, NearChase = 1, Hood = 2, Orbit = 3, Top = 4 };
    static constexpr int kModeCount = 5;

    float chaseDistance = 6.5f, chaseHeight = 2.2f;
    float nearDistance = 4.5f, nearHeight = 1.6f;
    vec3 hoodOffset{0, 1.2f, 0.6f};
    float orbitDistance = 8, topHeight = 20;
    float orbitYaw = 0, orbitPitch = 25; ///< degrees, turned by a drag on the screen
    float smooth = 6;                   ///< 1/s: how fast the camera catches up
    float wallMargin = 0.3f;            ///< m kept in front of a wall
    uint32_t obstacleMask;              ///< what the camera may not pass through (not the cars)

    CarCamera();
    /// The camera of the player's car in this scene, if any.
    static CarCamera* player();

    Mode mode() const { return _mode; }
    int cameraMode() const { return int(_mode); }
    void setMode(Mode m);
    /// Next view, wrapping round.
    void changeCamera();
    /// The followed car; without one set, the scene manager's player vehicle.
    GameObject* target() const { return _target.get(); }
    void setTarget(GameObject* car);
    /// Jumps to the wanted spot without easing (after a reset or a target change).
    void snap();
    /// A short shake, as after a hard hit; `strength` 0..1 (a stronger shake replaces a weaker one).
    void shake(float strength);
    float shakeAmount() const { return _shake; }

    void lateUpdate() override;

private:
    struct View {
        vec3 position, lookAt, up;
    };
    View wanted() const;
    vec3 keepOutOfWalls(vec3 pivot, vec3 position) const;

    Mode _mode = Mode::Chase;
    Ref<GameObject> _target;
    bool _snap = true;
    vec3 _smoothVel{0};
    float _shake = 0;
    float _shakeClock = 0;
};

} // namespace zd
