/*
 * Lets the maker of a tween adjust or stop it through state it shares with the TweenSystem:
 * setters write straight into that state and return the handle so calls chain, while a handle
 * without state ignores them and reads as not playing.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenSystem.h"

#include <algorithm>

namespace zd {

Tween& Tween::setEase(Ease e) {
    if (_s) _s->ease = e;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (_s) _s->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    if (_s) {
        // A negative count becomes -1 and 0 becomes 1, so setLoops(-3) repeats for ever and
        // setLoops(0) plays once.
        _s->loops = count < 0 ? -1 : std::max(1, count);
        _s->loopType = type;
    }
    return *this;
}

Tween& Tween::setSnapping(bool snap) {
    if (_s) _s->snapping = snap;
    return *this;
}

Tween& Tween::setUnscaled(bool unscaled) {
    if (_s) _s->unscaled = unscaled;
    return *this;
}

Tween& Tween::setTarget(uint64_t targetId) {
    if (_s) _s->target = targetId;
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (_s) _s->onComplete = std::move(fn);
    return *this;
}

void Tween::stop(bool complete) {
    if (!_s || _s->finished) return;
    if (complete) TweenSystem::complete(*_s);
    _s->finished = true;
}

bool Tween::isPlaying() const { return _s && !_s->finished; }

float Tween::elapsed() const { return _s ? _s->clock : 0.0f; }

} // namespace zd
