/*
 * Each frame update does one of three jobs: turn the spinner while the overlay shows, react to the
 * start touch, or test for a tap. A press casts a ray and remembers the figure's name, the release
 * casts again, and a match is stored and moves the rig. The start touch launches two routines that
 * share asyncLoad, one loading with activation held back and the other allowing it later. start
 * has to fill the dictionary and the layer mask before a tap can choose anything.
 */
#include "garage/characters/ChooseCharacter.h"

#include "data/Enums.h"
#include "flow/WorldManager.h"
#include "garage/characters/CharacterDragArea.h"
#include "garage/characters/TouchRegistry.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tweens.h"
#include "sounds/SoundEffects.h"

#include <cmath>

namespace ZantorGames {
namespace {

constexpr const char* kCharacterKey = "character";
constexpr float kSlideSeconds = 0.35f;

} // namespace

std::string ChooseCharacter::ChoosedCharacter() const {
    std::string middle;
    // Integer division picks index 2 for five figures and also for four, the later of the middle
    // pair.
    if (!charArray.empty())
        if (auto* o = charArray[charArray.size() / 2].get()) middle = o->name();
    return zd::prefs().getString(kCharacterKey, middle);
}

void ChooseCharacter::setChoosedCharacter(const std::string& name) { zd::prefs().setString(kCharacterKey, name); }

void ChooseCharacter::start() {
    SoundEffects::pauseBgSounds(false);
    // Object names are the keys, so figures need distinct names; of two equal ones the later takes
    // the entry.
    for (auto& ref : charArray)
        if (auto* o = ref.get()) characterDictionary[o->name()] = o;
    if (auto* overlay = loaderOverlay()) overlay->setActive(false);
    layerMask = 1u << zd::Layers::Character;
    // Writes the default back, so a choice is stored even if the player never taps a figure.
    setChoosedCharacter(ChoosedCharacter());

    auto it = characterDictionary.find(ChoosedCharacter());
    if (it == characterDictionary.end() || !it->second) return;
    const float z = it->second->transform().position().z;
    if (auto* glow = glowPanel.get()) {
        auto p = glow->transform().position();
        // The row runs along z: x is fixed at 2, the height stays, and only z comes from the
        // figure.
        glow->transform().setPosition(zd::vec3(2, p.y, z));
    }
    auto p = transform().position();
    transform().setPosition(zd::vec3(2, p.y, z));
}

zd::GameObject* ChooseCharacter::loaderOverlay() const {
    auto* icon = loaderIcon.get();
    if (!icon || !icon->transform().parent()) return nullptr;
    return &icon->transform().parent()->gameObject();
}

std::string ChooseCharacter::figureUnderPointer() {
    zd::Camera* camera = zd::Camera::main();
    if (!camera) return {};
    zd::Ray ray = camera->screenPointToRay(zd::Input::mousePosition());
    if (!zd::Physics::raycast(ray.origin, ray.direction, raycastHit, kRayLength, layerMask)) return {};
    if (!raycastHit.collider) return {};
    // This name is looked up in characterDictionary, so the collider has to sit on the figure's
    // own object and not on a child with another name.
    return raycastHit.collider->gameObject().name();
}

void ChooseCharacter::update() {
    // An active overlay blocks everything below, so a second start touch cannot begin another
    // load.
    if (auto* icon = loaderIcon.get(); icon && icon->activeInHierarchy()) {
        icon->transform().rotate(zd::vec3(0, 0, kSpinnerSpeed * zd::Time::deltaTime()));
        return;
    }
    if (TouchRegistry::getSingleTouchBool(kStartTouch)) {
        SoundEffects::playClick2();
        if (auto* overlay = loaderOverlay()) overlay->setActive(true);
        startRoutine(LoadSceneAsync(static_cast<int>(Enums::MainWorlds::Garage)));
        startRoutine(waitSomeSeconds());
        if (auto* button = startButton.get()) button->setInteractable(false);
        return;
    }
    const bool down = zd::Input::getMouseButtonDown(0);
    // A fresh press has not been dragged yet, whatever the last drag left behind.
    if (!down && std::fabs(CharacterDragArea::dragDistance.x) >= kDragSuppress) return;
    if (down) characterName = figureUnderPointer();
    if (!zd::Input::getMouseButtonUp(0)) return;
    const std::string released = figureUnderPointer();
    if (released.empty() || released != characterName) return;
    auto it = characterDictionary.find(released);
    if (it == characterDictionary.end() || !it->second) return;
    SoundEffects::playClick2();
    setChoosedCharacter(released);
    callChangeCameraPositionCorutine(*it->second);
    // Forgets the press, so that a release without a new press on a figure matches nothing.
    characterName = "noname";
}

void ChooseCharacter::callChangeCameraPositionCorutine(zd::GameObject& goToTransform) {
    const float z = goToTransform.transform().position().z;
    if (auto* glow = glowPanel.get()) {
        // Stops a slide still running from an earlier tap, which would otherwise pull towards its
        // own target. Resetting the scale to 1 at the end also restores a glow whose last squash
        // was cut short.
        zd::tween::stop(*glow);
        auto& t = glow->transform();
        zd::tween::scaleAxis(t, 0, 0.5f, 0.1f).onComplete([ref = zd::Ref<zd::GameObject>(glow)] {
            if (auto* g = ref.get()) g->transform().setLocalScale(zd::vec3(1));
        });
        zd::tween::moveAxis(t, 2, z, kSlideSeconds);
    }
    zd::tween::stop(gameObject());
    zd::tween::moveAxis(transform(), 2, z, kSlideSeconds);
}

zd::Routine ChooseCharacter::LoadSceneAsync(int scene) {
    auto op = WorldManager::instance().loadPreloader(static_cast<Enums::MainWorlds>(scene), false, "");
    if (!op) co_return;
    // Shared with waitSomeSeconds, which can allow the activation only through this member.
    asyncLoad = op;
    op->allowSceneActivation = false;
    while (!op->isDone()) co_await zd::nextFrame();
}

zd::Routine ChooseCharacter::waitSomeSeconds() {
    co_await zd::seconds(2);
    if (asyncLoad) asyncLoad->allowSceneActivation = true;
}

} // namespace ZantorGames
