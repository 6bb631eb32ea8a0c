/*
 * Flies the camera through the children of the path object in order and then on to the start
 * position. Outside arena and online games awake removes the component; otherwise a coroutine
 * waits until the scene can start and sets the first target. Until then update does nothing; after
 * that it moves, turns and picks the next target.
 */
#include "garage/showroom/CameraStartAnimation.h"

#include "flow/AdditiveSceneManager.h"
#include "flow/GameManager.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace ZantorGames {

void CameraStartAnimation::awake() {
    auto type = GameManager::Instance().gameType;
    if (type != Enums::GameType::Arena && type != Enums::GameType::Online) {
        zd::GameObject::destroy(this);
        return;
    }
    thisTransform = &gameObject();
    startRoutine(setUp());
}

zd::Routine CameraStartAnimation::setUp() {
    zd::Ref<AdditiveSceneManager> scene = GameManager::Instance().additiveSceneManager;
    if (!scene.get()) co_return;
    // The wait also ends when the scene manager is gone, so canStart is not called through an
    // empty reference.
    co_await zd::until([scene] { return !scene.get() || scene.get()->canStart(); });
    auto* path = zd::GameObject::findWithTag("CameraStartPosition");
    auto* start = zd::GameObject::findWithTag("StartPosition");
    if (!path || !start) co_return;
    cameraStartPositionTransform = path;
    startPositionTransform = start;
    transform().setParent(path->transform().parent(), true);
    transform().setPosition(path->transform().position());
    currentTargetIndex = 0;
    chooseTarget();
    // Faces the first target at once, so the flight does not begin with a turn.
    if (auto* t = target.get()) transform().lookAt(t->transform().position());
}

void CameraStartAnimation::chooseTarget() {
    auto* path = cameraStartPositionTransform.get();
    if (!path) return;
    if (currentTargetIndex < path->transform().childCount()) {
        target = &path->transform().getChild(currentTargetIndex)->gameObject();
    } else {
        target = startPositionTransform;
        // Marks the last leg, on which arrival ends the flight. A path without children comes here
        // straight away.
        currentTargetIndex = -1;
    }
}

void CameraStartAnimation::update() {
    auto* t = target.get();
    if (!t) return;
    if (GameManager::Instance().localVehicle.get()) {
        zd::GameObject::destroy(this);
        return;
    }
    float dt = zd::Time::deltaTime();
    zd::vec3 pos = transform().position(), goal = t->transform().position();
    zd::vec3 to = goal - pos;
    float dist = glm::length(to);
    // At speed 10 this is 100 units per second. A step longer than the distance left lands on the
    // target.
    float step = speed * 10 * dt;
    transform().setPosition(dist <= step ? goal : pos + to / dist * step);
    if (dist > 1e-4f) {
        // Turn at most speed radians this second towards the target.
        zd::vec3 fwd = transform().forward(), want = to / dist;
        // Rounding can push the dot product just past 1, where acos returns NaN.
        float angle = std::acos(std::clamp(glm::dot(fwd, want), -1.0f, 1.0f));
        // The share of the turn allowed in this frame: at speed 10 and a dt of 0.016, a turn of
        // 0.8 radians gives 0.16 / 0.8 = 0.2.
        float t01 = angle > 1e-5f ? std::min(1.0f, speed * dt / angle) : 1.0f;
        zd::vec3 look = glm::normalize(glm::mix(fwd, want, t01));
        transform().lookAt(transform().position() + look);
    }
    if (dist < 5) {
        if (currentTargetIndex == -1) {
            zd::GameObject::destroy(this);
            return;
        }
        ++currentTargetIndex;
        chooseTarget();
    }
}

} // namespace ZantorGames
