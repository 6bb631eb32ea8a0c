/*
 * Sends both forms of time, seconds or separate parts, through HudFormat and into the two texts,
 * skipping a text that is not set.
 */
#include "session/GameUITimer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "session/HudFormat.h"

namespace ZantorGames {

namespace {
void showTexts(zd::Ref<zd::Text>& a, zd::Ref<zd::Text>& b, const HudFormat::TimerTexts& t) {
    if (auto* text = a.get()) text->setText(t.minutesAndSeconds);
    if (auto* text = b.get()) text->setText(t.milliseconds);
}
} // namespace

void GameUITimer::setTimer(float seconds) { showTexts(timerText, timerMIllText, HudFormat::timer(seconds)); }

void GameUITimer::setTimer(int minutes, int seconds, int milliseconds) {
    showTexts(timerText, timerMIllText, HudFormat::timer(minutes, seconds, milliseconds));
}

void GameUITimer::starTimer() { startRoutine(countUp()); }

// Shows zero first, then adds each frame's time. Hiding the object ends the routine, and showing
// it again does not resume it; starTimer begins anew from zero.
zd::Routine GameUITimer::countUp() {
    float total = 0;
    while (gameObject().activeInHierarchy()) {
        setTimer(total);
        co_await zd::nextFrame();
        total += zd::Time::deltaTime();
    }
}

} // namespace ZantorGames
