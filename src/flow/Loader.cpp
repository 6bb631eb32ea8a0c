/*
 * Keeps track of the latest loading page, turns its circle and mutes background sounds when it is
 * shown.
 */
#include "flow/Loader.h"

#include "sounds/SoundEffects.h"
#include "platform/core/Time.h"

namespace ZantorGames {

zd::Ref<Loader> Loader::_instance;

bool Loader::isEnabled() {
    auto* l = instance();
    return l && l->gameObject().activeInHierarchy();
}

// With several loaders, the one that awoke last is the instance.
void Loader::awake() { _instance = this; }

void Loader::update() {
    if (auto* circle = loaderCircle.get()) circle->transform().rotate(zd::vec3(0, 0, spinSpeed * zd::Time::deltaTime()));
}

void Loader::show() {
    AbstractUIScript::show();
    SoundEffects::pauseBgSounds(true);
}

} // namespace ZantorGames
