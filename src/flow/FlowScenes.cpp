/*
 * Registers a builder under each scene's name; the objects are created only when a builder runs.
 * Intro and PreLoader get their own object trees, with logic components wired to the visuals they
 * drive, while other scenes get a title. Game also gets the component that loads the open world on
 * top of it.
 */
#include "flow/FlowScenes.h"

#include "flow/AdditiveSceneManager.h"
#include "flow/IntroLoader.h"
#include "flow/Loader.h"
#include "flow/PreLoadingScript.h"
#include "flow/SceneVisuals.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "services/AdsController.h"
#include "services/NativeController.h"
#include "services/NotificationController.h"
#include "services/PlayServiceUtilScript.h"
#include "sounds/SoundEffects.h"

namespace ZantorGames {
namespace {

using zd::GameObject;

void addServiceObjects() {
    GameObject::create("NativeController")->addComponent<NativeController>();
    GameObject::create("PlayServices")->addComponent<PlayServiceUtilScript>();
    GameObject::create("Notifications")->addComponent<NotificationController>();
    GameObject::create("AdsController")->addComponent<AdsController>();
}

// The intro's loader and animation share the root object. The loader receives its settings, icon
// and chime first, then the animation is given the calls into it.
void buildIntro(const FlowSettings& settings) {
    auto* root = GameObject::create("Intro");
    auto* screen = SceneVisuals::screen(*root, "IntroCanvas");
    auto* logo = GameObject::create("Logo", screen);
    auto* holder = GameObject::create("LoaderHolder", screen);
    auto* icon = GameObject::create("LoaderIcon", holder);

    auto* loader = root->addComponent<IntroLoader>();
    loader->sceneToLoad = settings.sceneAfterIntro;
    loader->loaderHolder = holder;
    loader->loaderIcon = icon;
    loader->speed = settings.introSpinnerSpeed;
    auto* chime = holder->addComponent<zd::AudioSource>();
    // Uses the engine that is current when the scene is built, not the one passed at registration.
    chime->clip = zd::Engine::current().resources().load<zd::AudioClip>("Sounds/chime");
    loader->audioSource = chime;

    auto* animation = root->addComponent<IntroAnimation>();
    animation->timeline = settings.introTimeline;
    animation->logo = logo;
    // The handlers hold a bare pointer to the loader, so it must live as long as the animation;
    // having both on the root ties them together.
    animation->handlers = {{"enableLoader", [loader] { loader->enableLoader(); }},
                           {"LoadSceneAfterAnimation", [loader] { loader->LoadSceneAfterAnimation(); }},
                           {"EnableScene", [loader] { loader->EnableScene(); }}};
    SceneVisuals::logo(*logo);
    SceneVisuals::spinner(*holder, *icon);
    SoundEffects::create();
    addServiceObjects();
}

void buildPreLoader() {
    auto* root = GameObject::create("PreLoader");
    auto* preLoader = root->addComponent<PreLoadingScript>();
    auto* page = GameObject::create("Loader", SceneVisuals::screen(*root, "LoaderCanvas"));
    auto* circle = GameObject::create("loaderCircle", page);
    page->addComponent<Loader>()->loaderCircle = circle;
    SceneVisuals::loader(*page, *circle);
    // The bar gets a function instead of a number, so it can follow progress as it changes. The
    // captured component sits on the root above the page.
    SceneVisuals::progressBar(*page, [preLoader] { return preLoader->progress(); });
    GameObject::create("AdsController")->addComponent<AdsController>();
    SoundEffects::create();
}

/// A scene whose content comes later: its name as a title, nothing else.
void buildShell(std::string_view name) {
    auto* root = GameObject::create(std::string(name));
    SceneVisuals::title(*root, name);
}

} // namespace

void registerFlowScenes(zd::Engine& engine, const FlowSettings& settings) {
    auto& scenes = engine.scenes();
    for (int i = 0; i < enumCount<Enums::MainWorlds>(); ++i) {
        // The cast from the counter relies on the enumerators running from 0 without gaps; the
        // open worlds below need the same.
        auto world = static_cast<Enums::MainWorlds>(i);
        std::string name(nameOf(world));
        switch (world) {
        case Enums::MainWorlds::Intro:
            // Settings are captured by value because the builder runs after this function returns,
            // when a defaulted argument no longer exists.
            scenes.registerScene(name, [settings](zd::SceneBuild&) { buildIntro(settings); });
            break;
        case Enums::MainWorlds::PreLoader: scenes.registerScene(name, [](zd::SceneBuild&) { buildPreLoader(); }); break;
        case Enums::MainWorlds::Game:
            scenes.registerScene(name, [name](zd::SceneBuild&) {
                buildShell(name);
                // Without this object the Game scene would stay a bare title, since it is what
                // picks and loads the session's world.
                GameObject::create("AdditiveSceneManager")->addComponent<AdditiveSceneManager>();
            });
            break;
        default: scenes.registerScene(name, [name](zd::SceneBuild&) { buildShell(name); }); break;
        }
    }
    for (int i = 0; i < enumCount<Enums::GameWorlds>(); ++i) {
        std::string name(nameOf(static_cast<Enums::GameWorlds>(i)));
        // The name is copied into the builder, as the loop's own string ends with each pass.
        scenes.registerScene(name, [name](zd::SceneBuild&) { buildShell(name); });
    }
}

} // namespace ZantorGames
