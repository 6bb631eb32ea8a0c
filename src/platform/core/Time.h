// Game time as components see it: frame and fixed-step deltas, time scale
// (0 pauses, 0.2 is slow motion) and the unscaled clock that keeps running through a pause.
#pragma once

#include <cstdint>

namespace zd {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;          ///< game time (s), frozen while timeScale is 0
    double unscaledTime = 0;  ///< real time since the first frame (s)
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f; ///< a long stall never runs more steps than this
    double fixedTime = 0;
    /// Game time not yet stepped (s, under one step): the one fixed-step accumulator.
    double fixedRemainder = 0;
    int fixedStepsThisFrame = 0; ///< planned at the start of the frame
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

/// Static view of the current engine's clock (like a global), valid while an Engine exists.
class Time {
public:
    static float deltaTime();         ///< scaled frame time; the fixed step inside fixedUpdate
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float scale);
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float dt);
    static float fixedTime();
    /// How far game time is into the next fixed step, 0..1: what interpolated bodies blend by.
    static float fixedStepFraction();
    static int64_t frameCount();
    static TimeState& state();
};

} // namespace zd
