/*
 * Polls the keys each frame and turns them into calls on the options handler and the gameplay
 * object. Pausing goes through onPause, shared with the on-screen button, and resuming through the
 * handler, which also restores the sounds.
 */
#include "traffic/TrafficKeys.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/traffic/TrafficGameplay.h"
#include "platform/traffic/TrafficPlayer.h"
#include "sounds/SoundEffects.h"
#include "traffic/Lx_OptionsHandler.h"

namespace ZantorGames {

namespace {
bool pressed(zd::Key key, const char* pad) { return zd::Input::getKeyDown(key) || zd::Input::getButtonDown(pad); }
} // namespace

void TrafficKeys::onPause() {
    auto* play = zd::TrafficGameplay::instance();
    auto* shown = results.get();
    // An already paused game is left alone, because togglePause would resume it.
    if (!play || play->isPaused() || (shown && shown->activeSelf())) return;
    SoundEffects::playClick2();
    play->togglePause();
}

void TrafficKeys::update() {
    auto* play = zd::TrafficGameplay::instance();
    auto* handler = options.get();
    if (!play || !handler) return;
    if (pressed(zd::Key::Escape, "Start")) {
        if (play->isPaused())
            handler->ResumeGame();
        else
            onPause();
    }
    // Asks for the pause state again, as the branch above may just have changed it.
    if (!play->isPaused() && pressed(zd::Key::C, "Y")) handler->ChangeCamera();
}

} // namespace ZantorGames
