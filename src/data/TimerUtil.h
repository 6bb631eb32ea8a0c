// Time-scale helpers (pause and release), a one-shot timer on engine time, clock
// text and whole-second differences between date-times.
#pragma once

#include <chrono>
#include <string>

namespace ZantorGames {

class TimerUtil {
public:
    using DateTime = std::chrono::system_clock::time_point;

    /// Engine time (s) at which the timer ends; 0 when not running.
    float timerStopTime = 0;

    /// The time scale is not above 0.
    static bool paused();
    static void pause();
    static void release();

    /// Starts unless already running (then false, the first end time kept).
    bool startTimer(float timerTime);
    /// The same with a random length in [timerTimeMin, timerTimeMax].
    bool startTimer(float timerTimeMin, float timerTimeMax);
    /// True once the engine time has passed the end (the timer then stops); a timer never started is finished.
    bool isTimeFinished();
    void reset() { timerStopTime = 0; }

    /// "mm:ss", or "h:mm:ss" from an hour on.
    static std::string timeToString(float time);
    /// Whole seconds from `from` to `to`, fractions dropped.
    static float getDifference(DateTime from, DateTime to);
    /// Whole seconds from now to `date` (positive in the future).
    static float getDifferenceFromNow(DateTime date);
};

} // namespace ZantorGames
