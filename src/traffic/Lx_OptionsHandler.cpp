/*
 * Runs the count-down at the start and the pause menu afterwards. Button handlers only ask the
 * gameplay object to toggle the pause, restart or leave; the menu and the time scale change in
 * OnPaused and OnResumed, which answer its events. The subscriptions last from enable to disable.
 * Exits play a click and wait in real time, since the menu they start from stops the game's time.
 */
#include "traffic/Lx_OptionsHandler.h"

#include "data/CounterData.h"
#include "flow/Loader.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Time.h"
#include "platform/traffic/TrafficCamera.h"
#include "platform/traffic/TrafficGameplay.h"
#include "platform/ui/Text.h"
#include "sounds/SoundEffects.h"

namespace ZantorGames {

namespace {
void show(const zd::Ref<zd::GameObject>& o, bool on) {
    if (auto* g = o.get()) g->setActive(on);
}
// One face for each count-down step; startTimer indexes this without a check, so
// CounterData::stepCount must not exceed its length.
constexpr const char* kCounterFaces[] = {"3", "2", "1", "GO!"};
} // namespace

void Lx_OptionsHandler::onEnable() {
    // The exits from the pause menu and the results screen leave the mixer muted, so a new run has
    // to raise the levels again.
    SoundEffects::pauseBgSounds(false);
    _pausedLink = zd::TrafficGameplay::paused().subscribe([this] { OnPaused(); });
    _resumedLink = zd::TrafficGameplay::resumed().subscribe([this] { OnResumed(); });
}

void Lx_OptionsHandler::onDisable() {
    _pausedLink.reset();
    _resumedLink.reset();
}

void Lx_OptionsHandler::start() { startRoutine(startTimer()); }

zd::Routine Lx_OptionsHandler::startTimer() {
    // Sounds and text are both optional: without them the count-down still runs and starts the
    // game.
    auto* data = CounterData::instance();
    co_await zd::seconds(0.5f);
    auto& resources = zd::Engine::current().resources();
    for (int i = 0; i < CounterData::stepCount; ++i) {
        if (data && i < int(data->sounds.size())) SoundEffects::playSound(resources.load<zd::AudioClip>(data->sounds[size_t(i)]));
        if (auto* text = counterText.get()) {
            text->setText(kCounterFaces[i]);
            text->gameObject().setActive(true);
        }
        // The run starts with the last signal.
        if (i == CounterData::stepCount - 1) {
            // Control passes to the run before the last wait, so the final face stays up for
            // another second while the car can already drive. With four steps the signals come at
            // 0.5, 1.5, 2.5 and 3.5 s and the text goes at 4.5 s.
            _counted = true;
            if (auto* play = zd::TrafficGameplay::instance()) play->startRun();
        }
        co_await zd::seconds(1);
    }
    if (auto* text = counterText.get()) text->gameObject().setActive(false);
}

// The pause is a toggle, so call this only while paused; TrafficKeys checks that first. Hiding the
// menu and restarting time are left to OnResumed.
void Lx_OptionsHandler::ResumeGame() {
    SoundEffects::pauseBgSounds(false);
    if (auto* play = zd::TrafficGameplay::instance()) play->togglePause();
    SoundEffects::playClick2();
}

zd::Routine Lx_OptionsHandler::afterClick(std::function<void()> exit) {
    // Must be real time: OnPaused has set the time scale to 0, and a wait on game time would not
    // end.
    co_await zd::realSeconds(SoundEffects::click2Length() + 0.1f);
    if (auto* loader = gameObject().getComponentInChildren<Loader>(true)) loader->show();
    exit();
}

void Lx_OptionsHandler::RestartGame() {
    SoundEffects::playClick2();
    startRoutine(afterClick([] {
        if (auto* play = zd::TrafficGameplay::instance()) play->restart();
    }));
}

void Lx_OptionsHandler::MainMenu() {
    SoundEffects::playClick2();
    startRoutine(afterClick([] {
        if (auto* play = zd::TrafficGameplay::instance()) play->mainMenu(true);
    }));
}

// The options and the pause buttons take each other's place inside the pause menu, which itself
// stays as it is.
void Lx_OptionsHandler::OptionsMenu(bool open) {
    show(optionsMenu, open);
    show(pausedButtons, !open);
}

void Lx_OptionsHandler::OnPaused() {
    show(pausedMenu, true);
    show(pausedButtons, true);
    SoundEffects::pauseBgSounds(true);
    zd::Time::setTimeScale(0);
}

void Lx_OptionsHandler::OnResumed() {
    show(pausedMenu, false);
    show(pausedButtons, false);
    zd::AudioListener::setPause(false);
    zd::Time::setTimeScale(1);
}

void Lx_OptionsHandler::ChangeCamera() {
    SoundEffects::playClick2();
    if (auto* camera = zd::TrafficCamera::instance()) camera->changeCameraMode();
}

} // namespace ZantorGames
