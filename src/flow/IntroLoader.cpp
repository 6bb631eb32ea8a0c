/*
 * Reacts to the intro animation's events: one starts the load, one shows the spinner, and the last
 * releases the loaded scene.
 */
#include "flow/IntroLoader.h"

#include "flow/WorldManager.h"
#include "platform/core/Time.h"

namespace ZantorGames {

void IntroLoader::awake() {
    if (auto* holder = loaderHolder.get()) holder->setActive(false);
}

void IntroLoader::update() {
    if (auto* icon = loaderIcon.get()) icon->transform().rotate(zd::vec3(0, 0, -speed * zd::Time::deltaTime()));
}

void IntroLoader::LoadSceneAfterAnimation() { startRoutine(handOver()); }

void IntroLoader::enableLoader() {
    if (auto* holder = loaderHolder.get()) holder->setActive(true);
    if (auto* source = audioSource.get()) source->play();
}

void IntroLoader::EnableScene() {
    // Without a load under way there is nothing to release, so LoadSceneAfterAnimation has to come
    // first.
    if (asyncLoad) asyncLoad->allowSceneActivation = true;
}

zd::Routine IntroLoader::handOver() {
    auto op = WorldManager::instance().loadPreloader(sceneToLoad, false, "");
    if (!op) co_return;
    // Shared with EnableScene, which lifts the hold while this routine is still waiting.
    asyncLoad = op;
    // Held until the animation's EnableScene, however early the load finishes.
    op->allowSceneActivation = false;
    while (!op->isDone()) co_await zd::nextFrame();
}

} // namespace ZantorGames
