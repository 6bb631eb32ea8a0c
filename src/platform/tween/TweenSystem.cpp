/*
 * Runs the tweens: add() lists a state and hands back a handle sharing it, and earlyUpdate()
 * passes each one to advance(), which waits out the delay, reads the start value, applies eased
 * progress and leaves the ending to complete(). Stopping a tween only sets its finished flag. The
 * list shrinks in one place, after the pass in earlyUpdate(), so indexes stay valid while
 * callbacks stop or add tweens.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace zd {

TweenSystem& TweenSystem::get() {
    Engine& engine = Engine::current();
    if (auto* s = engine.system<TweenSystem>()) return *s;
    return *engine.addSystem(std::make_unique<TweenSystem>());
}

Tween TweenSystem::add(std::shared_ptr<TweenState> state) {
    _tweens.push_back(state);
    return Tween(std::move(state));
}

bool TweenSystem::advance(TweenState& s, float dt) {
    if (s.finished) return true;
    if (s.targetAlive && !s.targetAlive()) return s.finished = true;
    s.clock += dt;
    if (s.clock < s.delay) return false;
    if (!s.started) {
        s.started = true;
        if (s.capture) s.capture();
    }
    const float played = s.clock - s.delay;
    // A zero duration ends here even when looping for ever, which also keeps the divisions below
    // from dividing by zero.
    if (s.duration <= 0 || (s.loops >= 0 && played >= s.duration * static_cast<float>(s.loops))) {
        complete(s);
        return s.finished = true;
    }
    // With duration 2 and played 2.5, pass is 1 and p is 0.25; ping-pong runs odd passes
    // backwards, so p becomes 0.75.
    const float pass = std::floor(played / s.duration);
    float p = (played - pass * s.duration) / s.duration;
    if (s.loopType == LoopType::PingPong && static_cast<int64_t>(pass) % 2 == 1) p = 1 - p;
    s.apply(applyEase(s.ease, p), s.snapping);
    return false;
}

void TweenSystem::complete(TweenState& s) {
    // A tween completed during its delay has not read its start value yet, and apply may need it.
    if (!s.started) {
        s.started = true;
        if (s.capture) s.capture();
    }
    // A ping-pong with an even number of passes ends back at the start.
    const bool backAtStart = s.loopType == LoopType::PingPong && s.loops > 0 && s.loops % 2 == 0;
    s.apply(backAtStart ? 0.0f : 1.0f, s.snapping);
    // Set before the callback runs, so a callback that stops this same tween finds it finished and
    // does not complete it again.
    s.finished = true;
    if (auto fn = std::move(s.onComplete)) fn();
}

void TweenSystem::earlyUpdate() {
    const TimeState& t = Engine::current().time();
    // Tweens made by callbacks during this pass start next frame.
    const size_t n = _tweens.size();
    for (size_t i = 0; i < n; ++i) {
        auto s = _tweens[i]; // a callback may stop or add tweens
        advance(*s, s->unscaled ? t.unscaledDeltaTime : t.deltaTime);
    }
    std::erase_if(_tweens, [](const auto& s) { return s->finished; });
}

int TweenSystem::stop(uint64_t targetId, bool complete) {
    int count = 0;
    for (size_t i = 0; i < _tweens.size(); ++i) {
        auto s = _tweens[i];
        if (s->finished || s->target != targetId) continue;
        if (complete) TweenSystem::complete(*s);
        s->finished = true;
        ++count;
    }
    return count;
}

int TweenSystem::stopAll() {
    int count = 0;
    for (auto& s : _tweens)
        if (!s->finished) {
            s->finished = true;
            ++count;
        }
    return count;
}

bool TweenSystem::isTweening(uint64_t targetId) const {
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const auto& s) { return !s->finished && s->target == targetId; });
}

int TweenSystem::runningCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& s) { return !s->finished; }));
}

void TweenSystem::onObjectDestroyed(GameObject& obj) {
    // These end without a jump to the end value and without onComplete.
    for (auto& s : _tweens)
        if (s->target == obj.instanceId()) s->finished = true;
}

} // namespace zd
