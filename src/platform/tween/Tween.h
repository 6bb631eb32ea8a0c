// A running tween as its maker sees it: a handle to set easing, delay, loops,
// snapping, unscaled time and a completion call, or to stop it. The TweenSystem owns
// the state; a handle to a finished or stopped tween is harmless and does nothing.
#pragma once

#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace zd {

enum class LoopType { Restart, PingPong };

struct TweenState {
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1; ///< -1: for ever
    LoopType loopType = LoopType::Restart;
    bool snapping = false;
    bool unscaled = false;
    uint64_t target = 0; ///< object whose tweens stop together; 0 for none

    std::function<void()> capture;          ///< reads the start value when the delay is over
    std::function<void(float, bool)> apply; ///< eased progress, snap to whole units
    std::function<bool()> targetAlive;      ///< false: the tween ends silently
    std::function<void()> onComplete;

    float clock = 0;
    bool started = false;
    bool finished = false;
};

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> s) : _s(std::move(s)) {}

    Tween& setEase(Ease e);
    Tween& setDelay(float seconds);
    /// Plays `count` times (-1: for ever); ping-pong plays every other pass backwards.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    /// Rounds every value it sets to whole units.
    Tween& setSnapping(bool snap = true);
    /// Runs on unscaled time, through a pause.
    Tween& setUnscaled(bool unscaled = true);
    /// Groups the tween with an object's so stopping the object stops it.
    Tween& setTarget(uint64_t targetId);
    /// Called once, when the last pass ends (not when stopped).
    Tween& onComplete(std::function<void()> fn);

    /// Stops it; with `complete`, first jumps to the end value and calls onComplete.
    void stop(bool complete = false);
    bool isPlaying() const;
    /// Elapsed time on its own clock, delay included (s).
    float elapsed() const;

private:
    std::shared_ptr<TweenState> _s;
};

} // namespace zd
