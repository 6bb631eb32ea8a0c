/*
 * Reads and adjusts the current engine's clock; it keeps no state of its own, so an Engine must
 * exist.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace zd {

TimeState& Time::state() { return Engine::current().time(); }
float Time::deltaTime() {
    auto& t = state();
    // Returns the step length inside a fixed step, so movement scaled by it suits both kinds of
    // update.
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return state().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(state().time); }
double Time::timeAsDouble() { return state().time; }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(state().realtimeSinceStartup); }
float Time::timeScale() { return state().timeScale; }
// A negative scale becomes 0, which pauses.
void Time::setTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return state().fixedDeltaTime; }
void Time::setFixedDeltaTime(float dt) {
    // Zero or negative steps are ignored and the previous length stays.
    if (dt > 0) state().fixedDeltaTime = dt;
}
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
float Time::fixedStepFraction() {
    const auto& t = state();
    // A remainder of 0.005 with a step of 0.02 gives 0.25.
    return t.fixedDeltaTime > 0 ? static_cast<float>(std::clamp(t.fixedRemainder / t.fixedDeltaTime, 0.0, 1.0)) : 0.0f;
}
int64_t Time::frameCount() { return state().frameCount; }

} // namespace zd
