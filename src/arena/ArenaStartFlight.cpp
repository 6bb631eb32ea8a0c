#include "arena/ArenaStartFlight.h"

#include "arena/ArenaManager.h"
#include "flow/GameManager.h"
#include "garage/showroom/CameraStartAnimation.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/CarCamera.h"

#include <algorithm>

namespace ZantorGames {

ArenaStartFlight* ArenaStartFlight::create() {
    auto* holder = zd::GameObject::create("ArenaStartCamera");
    auto* camera = holder->addComponent<zd::Camera>();
    camera->fieldOfView = 60;
    // Drawn over the car camera until it lands there.
    camera->depth = 2;
    auto* flight = holder->addComponent<ArenaStartFlight>();
    auto* end = zd::GameObject::create("ArenaFlightEnd");
    end->setTag("StartPosition");
    flight->endPoint = end;
    return flight;
}

void ArenaStartFlight::placeEndPoint() {
    auto* end = endPoint.get();
    if (!end) return;
    // Above the middle of the start pads: the chain ends looking down on the cars to come.
    // The manager has found them once the world is there.
    const auto* manager = ArenaManager::instance();
    if (!manager) return;
    zd::vec3 sum(0);
    int n = 0;
    for (const auto& ref : manager->startPositions)
        if (const auto* start = ref.get()) {
            sum += start->transform().position();
            ++n;
        }
    if (n == 0) return;
    end->transform().setPosition(sum / float(n) + zd::vec3(0, kEndHeight, 0));
    _placed = true;
}

void ArenaStartFlight::update() {
    // The chain starts from the scene's world loader, which may come after this camera.
    if (!_chained && GameManager::Instance().additiveSceneManager.get()) {
        _chained = true;
        gameObject().addComponent<CameraStartAnimation>();
    }
    if (!_placed) placeEndPoint();
    if (!_landing) {
        if (!GameManager::Instance().localVehicle.get()) return;
        // The chain gives the camera up when the car appears; from here the flight lands.
        _landing = true;
        _landed = 0;
        _fromPosition = transform().position();
        _fromRotation = transform().rotation();
        if (!landOn)
            if (auto* car = zd::CarCamera::player()) landOn = &car->gameObject();
    }
    auto* goal = landOn.get();
    _landed += zd::Time::deltaTime();
    const float t = std::clamp(_landed / kLanding, 0.0f, 1.0f);
    if (goal) {
        const float s = t * t * (3 - 2 * t);
        transform().setPosition(glm::mix(_fromPosition, goal->transform().position(), s));
        transform().setRotation(glm::slerp(_fromRotation, goal->transform().rotation(), s));
    }
    if (t >= 1 || !goal) gameObject().setActive(false);
}

void ArenaStartFlight::onDestroy() {
    if (auto* end = endPoint.get()) zd::GameObject::destroy(end);
}

} // namespace ZantorGames
