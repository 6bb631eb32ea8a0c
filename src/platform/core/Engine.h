// The engine: owns the clock, the objects, the scenes, the resources and the
// platform systems, and runs the frame:
// early systems -> fixed steps (fixedUpdate, physics, contacts) -> after-steps (interpolation)
// -> update -> scene loads
// -> routines and timed calls -> lateUpdate -> render -> deferred destroys.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace zd {

class Component;
class GameObject;

struct EngineConfig {
    /// Null: a simulated clock at 60 frames per second.
    std::unique_ptr<Clock> clock;
    uint64_t seed = 0;
    bool seeded = false;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    TimeState& time() { return _time; }
    Clock& clock() { return *_clock; }
    SceneManager& scenes() { return _scenes; }
    ResourceStore& resources() { return _resources; }
    RoutineScheduler& routines() { return _routines; }

    /// Adds a platform system; the engine owns it. Returns the raw pointer for convenience.
    template <typename T> T* addSystem(std::unique_ptr<T> s) {
        T* raw = s.get();
        _systemTypes.push_back(std::type_index(typeid(T)));
        _systems.push_back(std::move(s));
        return raw;
    }
    template <typename T> T* system() const {
        for (size_t i = 0; i < _systems.size(); ++i)
            if (auto* t = dynamic_cast<T*>(_systems[i].get())) return t;
        return nullptr;
    }

    /// One frame.
    void step();
    void runFrames(int n);
    /// Steps until pred holds or `timeoutSeconds` of real (clock) time pass; true when pred held.
    bool runUntil(const std::function<bool()>& pred, double timeoutSeconds);
    /// Asks the frame loop of the executable to stop after this frame.
    void quit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    /// Tells every active component that the application was paused or resumed.
    void applicationPause(bool paused);

    // Object queries (active objects only unless said).
    GameObject* findByName(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    template <typename T> T* findObjectOfType(bool includeInactive = false) const {
        for (auto* o : _objects) {
            if (!includeInactive && !isFindable(o)) continue;
            if (auto* c = firstOf<T>(o)) return c;
        }
        return nullptr;
    }
    template <typename T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* o : _objects) {
            if (!includeInactive && !isFindable(o)) continue;
            collectOf<T>(o, out);
        }
        return out;
    }
    const std::vector<GameObject*>& allObjects() const { return _objects; }
    size_t liveComponentCount() const;

    // Used by GameObject/Component/SceneManager; not for game code.
    GameObject* newObject(std::string name, GameObject* parent);
    void attachComponent(GameObject& obj, std::unique_ptr<Component> c);
    void scheduleDestroy(GameObject* obj, float delay);
    void scheduleDestroy(Component* c);
    /// Brings lifecycle state in line with activation for a subtree (awake, onEnable, onDisable).
    void reconcile(GameObject& root);
    void refreshHierarchy(GameObject& root);
    /// Objects created inside a hold get their awake/onEnable when the last hold ends.
    void holdActivation();
    void releaseActivation();
    void destroyNow(GameObject* obj);
    /// Destroys whole trees at once (scene unload); lifecycle calls first, then deletion.
    void destroyNow(const std::vector<GameObject*>& roots);
    void invokeLater(Component* owner, std::function<void()> fn, float delay, float interval);
    void cancelInvokes(const Component* owner);
    bool isInvoking(const Component* owner) const;

private:
    static bool isFindable(const GameObject* o);
    template <typename T> static T* firstOf(const GameObject* o);
    template <typename T> static void collectOf(const GameObject* o, std::vector<T*>& out);
    void setLive(Component& c, bool live);
    void reconcileComponent(Component& c);
    static void collectSubtree(GameObject& root, std::vector<GameObject*>& out);
    void destroyComponentNow(Component* c);
    void flushStarts();
    void runTimers();
    void processDestroys();
    void compactLive();

    struct Timer {
        const Component* owner;
        uint64_t ownerId;
        double due;
        float interval; ///< < 0: once
        std::function<void()> fn;
        bool dead = false;
    };

    TimeState _time;
    std::unique_ptr<Clock> _clock;
    double _lastClock = 0;
    int64_t _fixedSteps = 0;
    RoutineScheduler _routines;
    ResourceStore _resources;
    SceneManager _scenes;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::vector<std::type_index> _systemTypes;

    std::vector<GameObject*> _objects; ///< creation order
    std::vector<Component*> _live;     ///< enabled components of active objects, in enable order
    bool _liveDirty = false;
    std::vector<std::pair<Component*, uint64_t>> _startQueue;
    std::vector<std::pair<Component*, uint64_t>> _startScratch;
    std::vector<Timer> _timers;
    std::vector<Timer> _newTimers;
    bool _runningTimers = false;
    std::vector<std::pair<uint64_t, double>> _delayedDestroys;
    std::vector<uint64_t> _destroyQueue;
    std::vector<uint64_t> _destroyScratch;
    int _hold = 0;
    std::vector<uint64_t> _held;
    std::vector<uint64_t> _reconcileIds; ///< stack of subtrees being reconciled
    bool _quitRequested = false;
    bool _shuttingDown = false;
};

template <typename T> T* Engine::firstOf(const GameObject* o) {
    for (auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}
template <typename T> void Engine::collectOf(const GameObject* o, std::vector<T*>& out) {
    for (auto& c : o->components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

/// Instantiates a template from the current engine's resource store.
GameObject* instantiate(std::string_view path, vec3 position = vec3(0), quat rotation = quat(1, 0, 0, 0),
                        GameObject* parent = nullptr);

} // namespace zd
