/*
 * Moves the garage camera by flight or orbit, or leaves it to the third-person rig, and picks hot
 * spots with a ray. A viewpoint in goToTransform switches the rig off and keeps a coroutine easing
 * the camera towards it; clearing that reference, by the return to the rest pose or by an orbit
 * drag, ends the flight. Each update handles the orbit first and then the taps, unless the game
 * manager blocks them.
 */
#include "garage/showroom/CameraController.h"

#include "garage/CameraClearance.h"

#include "flow/GameManager.h"
#include "pages/InputManager.h"
#include "garage/showroom/ThirdPersonCamera.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace ZantorGames {

zd::Ref<CameraController> CameraController::_instance;

void CameraController::awake() { _instance = this; }

void CameraController::onDestroy() {
    if (_instance.get() == this) _instance.reset();
}

void CameraController::changeCameraToDefaultPosition() {
    if (auto* rig = thirdPersonCamera.get()) rig->setEnabled(true);
    // Ends a running flight at its next step; otherwise it would pull the camera away from the
    // rest pose set below.
    goToTransform.reset();
    transform().setLocalPosition(restPosition);
    transform().setLocalRotation(zd::quat(1, 0, 0, 0));
}

// A null viewpoint starts nothing: it switches the rig off, ends a running flight and leaves the
// camera where it is.
void CameraController::callChangeCameraPositionCorutine(zd::GameObject* viewpoint) {
    if (auto* rig = thirdPersonCamera.get()) rig->setEnabled(false);
    goToTransform = viewpoint;
    // One transition at a time: a running one just takes the new target.
    if (!_transitionRunning && viewpoint) startRoutine(transition());
}

zd::Routine CameraController::transition() {
    _transitionRunning = true;
    // The target is read again every frame, so a new viewpoint bends the flight and a cleared one
    // ends it.
    while (auto* v = goToTransform.get()) {
        zd::vec3 d = transform().position() - v->transform().position();
        // These bounds are squared distances: 1e-10 stands for 0.00001 units, and 1e-6 below for
        // 0.001.
        if (glm::dot(d, d) < 1e-10f) break;
        // Under a parent, world placement carries rounding above that bound: within a
        // millimetre the camera lands on the viewpoint instead.
        if (glm::dot(d, d) < 1e-6f) {
            transform().setPositionAndRotation(v->transform().position(), v->transform().rotation());
            break;
        }
        changeCameraPosition();
        co_await zd::nextFrame();
    }
    _transitionRunning = false;
}

namespace {
/// Moves `from` the fraction t towards `to` the shorter way round the circle.
float lerpAngle(float from, float to, float t) {
    // From 350 to 10 this is fmod(200, 360) - 180 = 20, a short turn through 360 instead of 340
    // degrees back. The added 540 keeps the fmod argument positive for differences above -540.
    float delta = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return from + delta * t;
}
} // namespace

void CameraController::changeCameraPosition() {
    auto* v = goToTransform.get();
    if (!v) return;
    // Each frame covers this share of the way left, so the flight slows towards its end: at speed
    // 4 and 60 frames per second, about 0.067. The clamp keeps a long frame from overshooting.
    float t = std::clamp(zd::Time::deltaTime() * transitionSpeed, 0.0f, 1.0f);
    auto& me = transform();
    me.setPosition(glm::mix(me.position(), v->transform().position(), t));
    zd::vec3 from = me.eulerAngles(), to = v->transform().eulerAngles();
    me.setEulerAngles({lerpAngle(from.x, to.x, t), lerpAngle(from.y, to.y, t), lerpAngle(from.z, to.z, t)});
}

zd::vec2 CameraController::fingerUnits(zd::vec2 pixels) const {
    float height = zd::Input::screenSize().y;
    // On a screen 1440 lines high with 10 pixels per unit the factor is 720 / 14400 = 0.05, so 20
    // pixels make one unit, as 10 do on 720 lines. Without a height or a positive setting, pixels
    // pass unscaled.
    return pixels * (pixelsPerUnitAt720 > 0 && height > 0 ? 720.0f / (height * pixelsPerUnitAt720) : 1.0f);
}

void CameraController::orbitCameraRotator() {
    if (zd::Input::touchCount() == 0) return;
    zd::Touch touch = zd::Input::getTouch(0);
    auto* t = target.get();
    if (touch.phase != zd::TouchPhase::Moved || !t) return;
    // The drag takes over from a running flight, which would otherwise keep moving the camera too.
    goToTransform.reset();
    zd::vec2 moved = fingerUnits(touch.deltaPosition);
    input.x += moved.x * speed;
    // topButtom.x must be the lower limit and topButtom.y the upper, by default -35 and 15.
    input.y = std::clamp(input.y + moved.y * speed, topButtom.x, topButtom.y);
    zd::quat r = zd::eulerDegrees({-input.y, input.x, 0});
    transform().setRotation(r);
    // Further out where the car is longer than the orbit is wide, so the view never enters it.
    const zd::vec3 back = -(r * zd::axis::forward);
    transform().setPosition(t->transform().position() + back * CameraClearance::outside(*t, back, distance));
}

std::string CameraController::getCustomizeMenuName() const {
    auto* cam = zd::Camera::main();
    if (!cam) return {};
    zd::Ray ray = cam->screenPointToRay(zd::Input::mousePosition());
    auto* world = zd::PhysicsWorld::find();
    zd::RaycastHit hit;
    // Hot spots are triggers, so nothing bumps into them; the query has to ask for triggers.
    if (!world || !world->raycast(ray.origin, ray.direction, hit, 200, 1u << zd::Layers::HotSpot, nullptr, true) ||
        !hit.collider)
        return {};
    return hit.collider->gameObject().name();
}

// The press stores the name of a spot ending in "customize". The release registers it only if a
// fresh ray still hits that name, so sliding off the spot cancels the tap.
void CameraController::hotSpotTaps() {
    if (zd::Input::getMouseButtonDown(0)) {
        std::string name = getCustomizeMenuName();
        if (name.empty()) return;
        if (name.ends_with("customize")) customizeMenuName = name;
    }
    if (zd::Input::getMouseButtonUp(0)) {
        if (!customizeMenuName.empty() && getCustomizeMenuName() == customizeMenuName)
            InputManager::registerTouch(customizeMenuName);
        else
            customizeMenuName = "NONE";
    }
}

void CameraController::update() {
    if (InputManager::getTouchBool(orbitTouchName)) orbitCameraRotator();
    if (!GameManager::Instance().blockRaycast) hotSpotTaps();
}

} // namespace ZantorGames
