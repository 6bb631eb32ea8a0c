// The garage camera: rides the third-person rig while the player walks, flies to
// a page's viewpoint, orbits the shown car while a finger drags on the orbit
// area, and turns taps on the hall's hot spots into one-shot touches.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <string>

namespace ZantorGames {

class ThirdPersonCamera;

class CameraController : public zd::Component {
public:
    static CameraController* instance() { return _instance.get(); }

    zd::Ref<ThirdPersonCamera> thirdPersonCamera;
    zd::Ref<zd::GameObject> goToTransform;
    float transitionSpeed = 4;  ///< per second
    zd::Ref<zd::GameObject> target;
    float speed = 8;            ///< orbit degrees per unit of finger movement
    /// A unit of finger movement in pixels on a 720-line screen (scaled with the screen).
    float pixelsPerUnitAt720 = 10;
    float distance = 3;
    zd::vec2 topButtom{-35, 15};
    zd::vec2 input{0};
    std::string customizeMenuName;
    /// Local rest pose under the rig.
    static constexpr zd::vec3 restPosition{0, 0.8f, 0};
    static constexpr const char* orbitTouchName = "OrbitCameraSlide";

    void awake() override;
    void onDestroy() override;
    void update() override;

    void changeCameraToDefaultPosition();
    void callChangeCameraPositionCorutine(zd::GameObject* viewpoint);
    void changeCameraPosition();
    void orbitCameraRotator();
    /// Name of the hot spot (layer 9) under the pointer, or empty.
    std::string getCustomizeMenuName() const;
    bool transitionRunning() const { return _transitionRunning; }
    /// Finger movement in pixels as orbit units.
    zd::vec2 fingerUnits(zd::vec2 pixels) const;

private:
    zd::Routine transition();
    void hotSpotTaps();

    bool _transitionRunning = false;
    static zd::Ref<CameraController> _instance;
};

} // namespace ZantorGames
