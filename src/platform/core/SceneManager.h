// Scenes by name: a registry of builders, single and additive loads (synchronous or
// asynchronous with withheld activation), the active scene, unloading, and the
// process-wide scene whose objects survive every change.
#pragma once

#include "platform/core/AsyncOperation.h"
#include "platform/core/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

enum class LoadSceneMode { Single, Additive };

/// Handed to a scene builder: add stages to spread a heavy build over frames (progress follows them).
class SceneBuild {
public:
    explicit SceneBuild(Scene& s) : _scene(s) {}
    Scene& scene() { return _scene; }
    /// Work to run on a later frame of an asynchronous load; `weight` is its share of the progress.
    void stage(std::function<void()> fn, float weight = 1.0f) { _stages.push_back({std::move(fn), weight}); }

private:
    friend class SceneManager;
    struct Stage {
        std::function<void()> fn;
        float weight;
    };
    Scene& _scene;
    std::vector<Stage> _stages;
};

using SceneBuilder = std::function<void(SceneBuild&)>;

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    /// Registers a scene; its build index is the registration order.
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    int buildIndexOf(std::string_view name) const;
    std::string nameOfBuildIndex(int index) const;
    int sceneCountInBuildSettings() const { return static_cast<int>(_registry.size()); }

    /// Loads at the next scene phase of the frame (not in the middle of the caller).
    std::shared_ptr<AsyncOperation> loadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> loadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads over several frames; progress holds at 0.9 while allowSceneActivation is false.
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Refused (with a warning) for the only loaded scene.
    std::shared_ptr<AsyncOperation> unloadSceneAsync(std::string_view name);

    Scene* activeScene() const { return _active; }
    bool setActiveScene(Scene* scene);
    Scene* getSceneByName(std::string_view name) const;
    std::vector<Scene*> loadedScenes() const;
    int sceneCount() const;
    /// The scene that keeps objects across scene changes.
    Scene& persistentScene() { return *_persistent; }
    /// Where new objects go: the scene being built, else the active scene.
    Scene* creationTarget() const;

    /// One step of the pending loads and unloads; called by the engine once per frame.
    void update();
    /// Destroys every scene (engine shutdown).
    void shutdown();

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    struct Pending {
        std::shared_ptr<AsyncOperation> op;
        int buildIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Single;
        bool async = true;
        bool unload = false;
        std::string unloadName;
        std::unique_ptr<Scene> scene;
        std::unique_ptr<SceneBuild> build;
        size_t nextStage = 0;
        float totalWeight = 0, doneWeight = 0;
        bool built = false;
    };
    std::shared_ptr<AsyncOperation> enqueue(int buildIndex, LoadSceneMode mode, bool async);
    /// Advances one pending operation; returns true when it is finished.
    bool advance(Pending& p);
    void activate(Pending& p);
    void destroyScene(Scene* s);

    std::vector<Entry> _registry;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    std::vector<std::unique_ptr<Pending>> _pending;
    Scene* _active = nullptr;
    Scene* _building = nullptr;
};

} // namespace zd
