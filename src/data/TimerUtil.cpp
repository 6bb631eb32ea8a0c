/*
 * Pauses and releases the engine's time scale, runs a one-shot timer against engine time, and
 * formats or subtracts times. The timer's whole state is timerStopTime: startTimer sets it only
 * while it is 0, and isTimeFinished or reset puts it back to 0.
 */
#include "data/TimerUtil.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace ZantorGames {
namespace {

std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

} // namespace

bool TimerUtil::paused() { return !(zd::Time::timeScale() > 0); }

void TimerUtil::pause() {
    if (zd::Time::timeScale() != 0) zd::Time::setTimeScale(0);
}

void TimerUtil::release() {
    // Goes back to 1 whatever the scale was before the pause.
    if (zd::Time::timeScale() != 1) zd::Time::setTimeScale(1);
}

bool TimerUtil::startTimer(float timerTime) {
    if (timerStopTime != 0) return false;
    timerStopTime = zd::Time::time() + timerTime;
    return true;
}

bool TimerUtil::startTimer(float timerTimeMin, float timerTimeMax) {
    // Tested before the draw, so a running timer does not use up a random number.
    if (timerStopTime != 0) return false;
    return startTimer(zd::Random::range(timerTimeMin, timerTimeMax));
}

bool TimerUtil::isTimeFinished() {
    if (zd::Time::time() > timerStopTime) {
        // Zeroing marks the timer idle, which lets startTimer accept a new run.
        timerStopTime = 0;
        return true;
    }
    return false;
}

std::string TimerUtil::timeToString(float time) {
    int minutes = std::max(0, static_cast<int>(std::floor(time / 60)));
    const int seconds = static_cast<int>(std::floor(std::fmod(time, 60.0f)));
    std::string text;
    if (minutes > 59) {
        const int hours = static_cast<int>(std::floor(time / 3600));
        // For 3725 seconds, hours is 1 and the remaining 125 seconds give 2 minutes, so the text
        // is "1:02:05".
        minutes = static_cast<int>(std::floor((time - hours * 3600.0f) / 60));
        text = std::to_string(hours) + ":";
    }
    return text + twoDigits(minutes) + ":" + twoDigits(seconds);
}

// Negative when `to` is the earlier one: 2.9 seconds before `from` gives -2.
float TimerUtil::getDifference(DateTime from, DateTime to) {
    // duration_cast truncates toward zero, as dropping the fraction of each part does.
    return static_cast<float>(std::chrono::duration_cast<std::chrono::seconds>(to - from).count());
}

float TimerUtil::getDifferenceFromNow(DateTime date) { return getDifference(std::chrono::system_clock::now(), date); }

} // namespace ZantorGames
