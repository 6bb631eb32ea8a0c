// Where a remote copy of a car is drawn between state updates: it moves on with the
// last velocity received (bent by the change of velocity between the last two updates,
// so a turning car keeps turning) and is pulled, a fifth of a second's worth at a time,
// towards where the sender's car should be by now. Lost and late updates only stretch
// the prediction, so the copy never jumps.
#pragma once

#include "platform/core/Math.h"

namespace ZantorGames {

class RemoteSmoother {
public:
    /// Pull towards the prediction, per second.
    static constexpr float kPull = 5.0f;
    /// Longest stretch a prediction is carried forward (s): a car whose owner went quiet stops.
    static constexpr float kMaxPrediction = 1.0f;
    /// Largest change of velocity a prediction believes in (m/s²): a crash is not a trend.
    static constexpr float kMaxAcceleration = 30.0f;
    /// Farther than this off the prediction (m) the copy is put there at once (a reset, a respawn).
    static constexpr float kSnapDistance = 25.0f;

    /// A state the sender wrote at `sentAt` (seconds on the shared clock).
    void receive(zd::vec3 position, zd::quat rotation, zd::vec3 velocity, double sentAt);
    /// Starts the copy where it stands.
    void reset(zd::vec3 position, zd::quat rotation);
    /// Stops carrying the prediction forward (the sender is gone for now).
    void hold() { _holding = true; }

    /// One physics step of length `dt` at time `now`: the copy's new pose and velocity.
    void step(double now, float dt);

    bool hasState() const { return _hasState; }
    zd::vec3 position() const { return _position; }
    zd::quat rotation() const { return _rotation; }
    zd::vec3 velocity() const { return _holding ? zd::vec3(0) : _velocity; }
    /// The sender's velocity as predicted for `now`.
    zd::vec3 predictedVelocity(double now) const;
    /// Where the sender's car should be at `now`.
    zd::vec3 prediction(double now) const;

private:
    zd::vec3 _position{0};
    zd::quat _rotation{1, 0, 0, 0};
    zd::vec3 _targetPosition{0};
    zd::quat _targetRotation{1, 0, 0, 0};
    zd::vec3 _velocity{0};
    zd::vec3 _acceleration{0};
    double _sentAt = 0;
    bool _hasState = false;
    bool _holding = false;
};

} // namespace ZantorGames
