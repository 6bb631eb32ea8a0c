// The player handler: sits on the player's car and keeps the run's score while the
// run is on. It counts metres along the road, time at high speed and on the wrong
// side, a near miss for each traffic car passed close at speed (once per car), and
// ends the run with a wreck when a contact is hard enough to be a crash.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/traffic/RunScore.h"

namespace zd {

class Rigidbody;
class TrafficCar;

class TrafficPlayer : public Component {
public:
    /// The player handler of the running scene.
    static TrafficPlayer* current() { return _current.get(); }
    /// A near miss: the points it gave and whether it was on the wrong side.
    static Event<int, bool>& nearMissed();
    /// The run ended in a crash.
    static Event<TrafficPlayer&>& wrecked();

    RunScore run;
    /// Scoring counts only while the run is on (after the count-down, before a wreck).
    bool playing = false;
    bool isWrecked() const { return _wrecked; }
    float speedKmh() const { return _speedKmh; }
    /// On the oncoming side of the barrier.
    bool onWrongSide() const;

    /// A side gap (m, between the bodies) and whether a car was passed: the near-miss test.
    static bool isNearMiss(float lastDz, float dz, float sideGap, float speedKmh, const TrafficSettings& s);
    /// Ends the run (a crash, or the scene's own reason).
    void wreck();

    void awake() override;
    void fixedUpdate() override;
    void onCollisionEnter(const Collision& c) override;
    void onCollisionStay(const Collision& c) override { onCollisionEnter(c); }
    void onDestroy() override;

private:
    void checkNearMisses();

    Rigidbody* _body = nullptr;
    float _lastZ = 0;
    float _speedKmh = 0;
    bool _wrecked = false;
    static inline Ref<TrafficPlayer> _current;
};

} // namespace zd
