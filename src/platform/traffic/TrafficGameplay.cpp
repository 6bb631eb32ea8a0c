/*
 * Connects the run to the game around it through static events and hooks, which can be used before
 * a handler exists because each is built on its first call.
 */
#include "platform/traffic/TrafficGameplay.h"

#include "platform/core/Log.h"
#include "platform/traffic/TrafficPlayer.h"

namespace zd {

Event<>& TrafficGameplay::paused() {
    static Event<> event;
    return event;
}

Event<>& TrafficGameplay::resumed() {
    static Event<> event;
    return event;
}

Event<TrafficPlayer&>& TrafficGameplay::wrecked() {
    static Event<TrafficPlayer&> event;
    return event;
}

Hook<void(bool)>& TrafficGameplay::mainMenuExit() {
    static Hook<void(bool)> hook([](bool) { log::warning("Traffic run: nothing answers the main-menu exit"); });
    return hook;
}

Hook<void()>& TrafficGameplay::restartExit() {
    static Hook<void()> hook([] { log::warning("Traffic run: nothing answers the restart exit"); });
    return hook;
}

void TrafficGameplay::awake() {
    _instance = this;
    // The link is dropped in onDestroy(); if it stayed, the next scene's handler would add a
    // second one and each wreck would be raised twice.
    _wreckLink = TrafficPlayer::wrecked().subscribe([](TrafficPlayer& player) { wrecked().raise(player); });
}

void TrafficGameplay::onDestroy() {
    if (_instance.get() == this) _instance = nullptr;
    _wreckLink.reset();
}

void TrafficGameplay::togglePause() {
    // Flipped before the event, so listeners asking isPaused() get the new state.
    _paused = !_paused;
    if (_paused)
        paused().raise();
    else
        resumed().raise();
}

void TrafficGameplay::startRun() {
    if (auto* player = TrafficPlayer::current()) player->playing = true;
}

} // namespace zd
