/*
 * Queues scene loads and unloads and carries them out from update(), so a request leaves the scene
 * list unchanged under its caller. A load first builds its objects into a scene owned by the
 * pending entry, then runs its stages, and only activate() moves that scene into the loaded list
 * and makes it live. While a builder or stage runs, _building steers creationTarget() to the new
 * scene.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace zd {

SceneManager::SceneManager() {
    // Kept outside _scenes, so lookups by name, the scene count and the teardown of a Single load
    // all pass it by.
    _persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    _persistent->_loaded = _persistent->_live = true;
    // There is always a scene to put objects in, even before the first load.
    auto first = std::make_unique<Scene>("Untitled", -1);
    // Set by hand because this scene does not go through activate(), which sets both flags for
    // loaded scenes.
    first->_loaded = first->_live = true;
    _active = first.get();
    _scenes.push_back(std::move(first));
}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(std::string name, SceneBuilder builder) {
    // Registering a known name swaps the builder in place, so build indices already handed out
    // stay valid.
    for (auto& e : _registry)
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    _registry.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::hasScene(std::string_view name) const { return buildIndexOf(name) >= 0; }

int SceneManager::buildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < _registry.size(); ++i)
        if (_registry[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string SceneManager::nameOfBuildIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(_registry.size())) return {};
    return _registry[index].name;
}

std::shared_ptr<AsyncOperation> SceneManager::enqueue(int buildIndex, LoadSceneMode mode, bool async) {
    auto op = std::make_shared<AsyncOperation>();
    // Checked before queuing because advance() indexes the registry without a test; entries are
    // only added, so a valid index stays valid while it waits.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_registry.size())) {
        log::error("Scene with build index {} is not registered", buildIndex);
        return nullptr;
    }
    auto p = std::make_unique<Pending>();
    p->op = op;
    p->buildIndex = buildIndex;
    p->mode = mode;
    p->async = async;
    _pending.push_back(std::move(p));
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadScene(std::string_view name, LoadSceneMode mode) {
    int idx = buildIndexOf(name);
    if (idx < 0) {
        log::error("Scene \"{}\" is not registered", name);
        return nullptr;
    }
    return enqueue(idx, mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::loadScene(int buildIndex, LoadSceneMode mode) {
    return enqueue(buildIndex, mode, false);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name, LoadSceneMode mode) {
    int idx = buildIndexOf(name);
    if (idx < 0) {
        log::error("Scene \"{}\" is not registered", name);
        return nullptr;
    }
    return enqueue(idx, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return enqueue(buildIndex, mode, true);
}

std::shared_ptr<AsyncOperation> SceneManager::unloadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    auto p = std::make_unique<Pending>();
    p->op = op;
    p->unload = true;
    // The name is looked up only when the request reaches the front, so an unload may be queued
    // behind the load of the same scene. An unknown name still yields an operation, which finishes
    // after a warning.
    p->unloadName = std::string(name);
    _pending.push_back(std::move(p));
    return op;
}

bool SceneManager::setActiveScene(Scene* scene) {
    // The persistent scene counts as loaded, so it needs its own test to be kept from becoming
    // active.
    if (!scene || !scene->isLoaded() || scene == _persistent.get()) return false;
    _active = scene;
    return true;
}

// Searches loaded scenes only, not pending ones; when a scene was loaded additively twice, the
// copy nearer the front is returned.
Scene* SceneManager::getSceneByName(std::string_view name) const {
    for (auto& s : _scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : _scenes) out.push_back(s.get());
    return out;
}

int SceneManager::sceneCount() const { return static_cast<int>(_scenes.size()); }

Scene* SceneManager::creationTarget() const { return _building ? _building : _active; }

void SceneManager::update() {
    // One operation at a time, in request order; a load held before activation holds the queue.
    while (!_pending.empty()) {
        // The entry sits behind a unique_ptr, so this reference survives a builder that queues
        // further loads and makes the vector grow.
        Pending& p = *_pending.front();
        bool finished = advance(p);
        if (!finished) break;
        // Copied out because the erase below frees the entry p refers to.
        auto op = p.op;
        const bool async = p.async;
        _pending.erase(_pending.begin());
        op->finish();
        // Synchronous loads at the front run back to back in one pass, while a finished
        // asynchronous operation ends the pass. Unloads keep the default async flag and so end it
        // too.
        if (async) break;
    }
}

// An asynchronous load does one piece of work per call: with two stages it takes four calls, for
// the build, each stage, and the activation. A synchronous load runs through to activate() in a
// single call.
bool SceneManager::advance(Pending& p) {
    if (p.unload) {
        Scene* s = getSceneByName(p.unloadName);
        if (!s) {
            log::warning("Unload of \"{}\": no such scene is loaded", p.unloadName);
            return true;
        }
        if (_scenes.size() == 1) {
            // With no scene left, new objects would have nowhere to live.
            log::warning("Unload of \"{}\" refused: it is the only loaded scene", p.unloadName);
            return true;
        }
        destroyScene(s);
        return true;
    }
    if (!p.built) {
        const Entry& e = _registry[p.buildIndex];
        p.scene = std::make_unique<Scene>(e.name, p.buildIndex);
        p.build = std::make_unique<SceneBuild>(*p.scene);
        // Set only around the calls that create the scene's objects, so objects made between two
        // steps of the load still go to the active scene.
        _building = p.scene.get();
        if (e.builder) e.builder(*p.build);
        _building = nullptr;
        p.built = true;
        // The builder itself counts as weight 1. With stages of weight 1 and 2 the total is 4, so
        // progress reads 0.225 after the build, 0.45 after the first stage and 0.9 after the
        // second.
        p.totalWeight = 1;
        for (auto& s : p.build->_stages) p.totalWeight += s.weight;
        p.doneWeight = 1;
        p.op->setProgress(0.9f * p.doneWeight / p.totalWeight);
        if (p.async) return false;
    }
    while (p.nextStage < p.build->_stages.size()) {
        auto& stage = p.build->_stages[p.nextStage++];
        _building = p.scene.get();
        stage.fn();
        _building = nullptr;
        p.doneWeight += stage.weight;
        p.op->setProgress(0.9f * p.doneWeight / p.totalWeight);
        if (p.async) return false;
    }
    p.op->setProgress(0.9f);
    // Tested again on each call until activation is allowed; a synchronous load ignores the flag.
    if (p.async && !p.op->allowSceneActivation) return false;
    activate(p);
    return true;
}

void SceneManager::activate(Pending& p) {
    Scene* s = p.scene.get();
    // The new scene joins the list before the old ones leave, so destroyScene() still has a scene
    // to fall back on as the active one.
    _scenes.push_back(std::move(p.scene));
    if (p.mode == LoadSceneMode::Single) {
        // Collected first because destroyScene() erases from _scenes, which would invalidate a
        // loop over it.
        std::vector<Scene*> old;
        for (auto& other : _scenes)
            if (other.get() != s) old.push_back(other.get());
        for (Scene* o : old) destroyScene(o);
    }
    // Set after the old scenes are gone, so the new scene is not yet live while their objects are
    // destroyed.
    s->_loaded = true;
    s->_live = true;
    if (p.mode == LoadSceneMode::Single || !_active) _active = s;
    // A copy, so changes to the root list during a refresh cannot invalidate the loop; the alive
    // test passes over roots destroyed along the way.
    std::vector<GameObject*> roots = s->_roots;
    Engine& engine = Engine::current();
    for (auto* r : roots)
        if (Object::alive(r->instanceId())) engine.refreshHierarchy(*r);
}

void SceneManager::destroyScene(Scene* s) {
    s->_unloading = true;
    // onDestroy may create objects in this very scene; they must not outlive it.
    while (!s->_roots.empty() && Engine::exists())
        Engine::current().destroyNow(std::vector<GameObject*>(s->_roots));
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [s](auto& p) { return p.get() == s; });
    // Cleared before the erase frees the scene, then replaced by the first remaining one; it stays
    // null once the last scene is gone.
    if (_active == s) _active = nullptr;
    if (it != _scenes.end()) _scenes.erase(it);
    if (!_active && !_scenes.empty()) _active = _scenes.front().get();
}

void SceneManager::shutdown() {
    // A load still waiting for activation owns objects that were never live.
    for (auto& p : _pending)
        if (p->scene && Engine::exists()) Engine::current().destroyNow(std::vector<GameObject*>(p->scene->_roots));
    // Follows the loop above because clearing frees the pending scenes, whose root lists that loop
    // reads.
    _pending.clear();
    while (!_scenes.empty()) destroyScene(_scenes.back().get());
    // Persistent objects go last, after the pending and loaded scenes; the Scene holding them
    // stays until the manager is destroyed.
    std::vector<GameObject*> roots = _persistent->_roots;
    if (Engine::exists()) Engine::current().destroyNow(roots);
}

} // namespace zd
