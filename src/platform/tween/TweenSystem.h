// Advances every tween once a frame, at the start of the frame on game time (or
// unscaled time for those that ask), and ends the tweens of destroyed objects.
#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <vector>

namespace zd {

class TweenSystem final : public EngineSystem {
public:
    /// The engine's tween system, added when it has none.
    static TweenSystem& get();

    Tween add(std::shared_ptr<TweenState> state);
    /// Stops the running tweens of a target; returns how many.
    int stop(uint64_t targetId, bool complete = false);
    int stopAll();
    bool isTweening(uint64_t targetId) const;
    int runningCount() const;

    void earlyUpdate() override;
    void onObjectDestroyed(GameObject& obj) override;

    /// Moves one tween forward by `dt` of its clock; true when it has ended.
    static bool advance(TweenState& s, float dt);
    /// Sets the end value and calls onComplete.
    static void complete(TweenState& s);

private:
    std::vector<std::shared_ptr<TweenState>> _tweens;
};

} // namespace zd
