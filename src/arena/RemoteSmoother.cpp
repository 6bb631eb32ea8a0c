/*
 * Carries a remote car's pose between updates. Each accepted update replaces the target, and step
 * predicts from it to the current time, then moves the drawn pose part of the way there. Both
 * times must come from the same clock, since their difference is the prediction's length.
 */
#include "arena/RemoteSmoother.h"

#include <algorithm>

namespace ZantorGames {

void RemoteSmoother::receive(zd::vec3 position, zd::quat rotation, zd::vec3 velocity, double sentAt) {
    // Out-of-order updates are older news than what we hold.
    if (_hasState && sentAt < _sentAt) return;
    // Equal timestamps take the other branch, which avoids a division by zero. A change from 10 to
    // 14 m/s in 0.1 s gives 40 m/s², scaled down to 30 with its direction kept.
    if (_hasState && !_holding && sentAt > _sentAt) {
        _acceleration = (velocity - _velocity) / float(sentAt - _sentAt);
        const float a = glm::length(_acceleration);
        if (a > kMaxAcceleration) _acceleration *= kMaxAcceleration / a;
    } else {
        _acceleration = zd::vec3(0);
    }
    _targetPosition = position;
    _targetRotation = glm::normalize(rotation);
    _velocity = velocity;
    _sentAt = sentAt;
    _holding = false;
    if (!_hasState) {
        _position = position;
        _rotation = _targetRotation;
    }
    _hasState = true;
}

void RemoteSmoother::reset(zd::vec3 position, zd::quat rotation) {
    _position = position;
    _rotation = rotation;
}

zd::vec3 RemoteSmoother::prediction(double now) const {
    if (_holding) return _targetPosition;
    const float ahead = std::clamp(float(now - _sentAt), 0.0f, kMaxPrediction);
    // At 10 m/s with 2 m/s² along the path, 0.5 s ahead adds 5 + 0.25 = 5.25 m.
    return _targetPosition + _velocity * ahead + _acceleration * (0.5f * ahead * ahead);
}

zd::vec3 RemoteSmoother::predictedVelocity(double now) const {
    if (_holding) return zd::vec3(0);
    const float ahead = std::clamp(float(now - _sentAt), 0.0f, kMaxPrediction);
    return _velocity + _acceleration * ahead;
}

void RemoteSmoother::step(double now, float dt) {
    if (!_hasState) return;
    const zd::vec3 target = prediction(now);
    if (glm::length(target - _position) > kSnapDistance) {
        _position = target;
        _rotation = _targetRotation;
        return;
    }
    // A step of 0.02 s closes a tenth of the gap; the clamp stops steps over 0.2 s from
    // overshooting.
    const float pull = std::clamp(dt * kPull, 0.0f, 1.0f);
    // Moving on with the velocity first keeps a steady car on its prediction instead of
    // trailing it by velocity / pull.
    if (!_holding && now - _sentAt < kMaxPrediction) _position += predictedVelocity(now) * dt;
    _position += (target - _position) * pull;
    zd::quat to = _targetRotation;
    // A quaternion and its negative are the same rotation; matching signs makes the blend take the
    // shorter way.
    if (glm::dot(_rotation, to) < 0) to = -to;
    _rotation = glm::normalize(zd::quat(_rotation.w + (to.w - _rotation.w) * pull, _rotation.x + (to.x - _rotation.x) * pull,
                                        _rotation.y + (to.y - _rotation.y) * pull, _rotation.z + (to.z - _rotation.z) * pull));
}

} // namespace ZantorGames
