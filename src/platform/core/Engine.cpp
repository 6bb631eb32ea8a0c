/*
 * Owns the life of game objects and drives the frame. Objects enter through newObject and leave
 * through destroyNow, while reconcileComponent compares what activation asks for with what a
 * component has already been told and makes the callbacks that close the gap. Enabling a component
 * puts it into _live and, before its first start, into _startQueue; step flushes that queue before
 * it walks _live. Callbacks can re-enter these methods, so the lists hold ids or nullable slots
 * and are walked by index or swapped out first.
 */
#include "platform/core/Engine.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <algorithm>
#include <cassert>

namespace zd {
namespace {
// Set by the constructor and cleared at the end of the destructor, so a second Engine may follow
// the first but not overlap it.
Engine* gCurrent = nullptr;
}

Engine::Engine(EngineConfig config) : _clock(std::move(config.clock)) {
    assert(!gCurrent && "only one Engine at a time");
    gCurrent = this;
    if (!_clock) _clock = std::make_unique<SimulatedClock>();
    if (config.seeded) Random::seed(config.seed);
    _lastClock = _clock->now();
    // These counters are static and outlive an engine, so a later one must start them from zero
    // again.
    RoutineScheduler::currentFrame = 0;
    RoutineScheduler::currentFixedStep = 0;
    RoutineScheduler::currentGameTime = 0;
    RoutineScheduler::currentRealTime = 0;
}

Engine::~Engine() {
    _shuttingDown = true;
    _scenes.shutdown();
    // Objects without a scene (should not exist) and anything left are deleted too.
    while (!_objects.empty()) {
        GameObject* o = _objects.front();
        GameObject* root = &o->transform().root()->gameObject();
        destroyNow(root);
    }
    _routines.clear();
    _timers.clear();
    _systems.clear();
    // Cleared last, because callbacks and system destructors run above and may still ask for the
    // current engine.
    gCurrent = nullptr;
}

Engine& Engine::current() {
    assert(gCurrent && "no Engine");
    return *gCurrent;
}

bool Engine::exists() { return gCurrent != nullptr; }

// ---- objects ----

GameObject* Engine::newObject(std::string name, GameObject* parent) {
    auto* o = new GameObject(std::move(name));
    _objects.push_back(o);
    if (parent) {
        o->_transform._parent = &parent->_transform;
        parent->_transform._children.push_back(&o->_transform);
        o->_scene = parent->_scene;
        // A new object has _activeSelf set, so the parent's state alone decides; with no parent it
        // takes a live scene.
        o->_activeInHierarchy = parent->_activeInHierarchy;
    } else {
        Scene* s = _scenes.creationTarget();
        o->_scene = s;
        if (s) s->addRoot(o);
        o->_activeInHierarchy = s && s->live();
    }
    return o;
}

void Engine::collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    root.visit([&](const GameObject& o) {
        out.push_back(const_cast<GameObject*>(&o));
        return true;
    });
}

// The walk is pre-order, so a parent's flag is already fresh when its children read it. The flags
// of the whole subtree settle before reconcile makes the first callback.
void Engine::refreshHierarchy(GameObject& root) {
    root.visit([](const GameObject& c) {
        auto& o = const_cast<GameObject&>(c);
        Transform* p = o._transform.parent();
        bool parentActive = p ? p->gameObject()._activeInHierarchy : (o._scene && o._scene->live());
        o._activeInHierarchy = o._activeSelf && parentActive;
        return true;
    });
    reconcile(root);
}

void Engine::holdActivation() { ++_hold; }

void Engine::releaseActivation() {
    assert(_hold > 0);
    if (--_hold > 0) return;
    std::vector<uint64_t> held;
    // Swapped out first, since a callback may start a hold of its own and add to _held. An id
    // listed twice costs only a second look, as reconcileComponent acts on differences.
    held.swap(_held);
    for (uint64_t id : held)
        if (auto* o = dynamic_cast<GameObject*>(Object::byId(id))) reconcile(*o);
}

void Engine::reconcile(GameObject& root) {
    if (_hold > 0) {
        _held.push_back(root.instanceId());
        return;
    }
    // Ids, since callbacks may destroy parts of the subtree. They go on a shared stack, not a
    // local vector, so toggling objects allocates nothing; a nested call pushes above this
    // call's part and pops back to it.
    const size_t base = _reconcileIds.size();
    root.visit([this](const GameObject& o) {
        _reconcileIds.push_back(o.instanceId());
        return true;
    });
    // With three ids pushed from base 0, a nested call works from index 3 and resizes back to 3.
    // The vector may reallocate meanwhile, so the id is copied out of it by value.
    const size_t end = _reconcileIds.size();
    for (size_t k = base; k < end; ++k) {
        const uint64_t id = _reconcileIds[k];
        auto* o = dynamic_cast<GameObject*>(Object::byId(id));
        if (!o) continue;
        // Callbacks may add components; index, not iterators.
        for (size_t i = 0; i < o->_components.size(); ++i) {
            reconcileComponent(*o->_components[i]);
            // The callback may have deleted the object, and the loop condition would then read
            // freed memory through o.
            if (!Object::alive(id)) break;
        }
    }
    _reconcileIds.resize(base);
}

void Engine::reconcileComponent(Component& c) {
    GameObject& o = *c._owner;
    if (o._activeInHierarchy && !c._awoken && !c._destroyPending) {
        // Flags are set before their callbacks, so a reconcile triggered from inside one does not
        // call it twice. awake does not look at _enabled and runs for a disabled component too.
        c._awoken = true;
        c.awake();
    }
    bool wantEnabled = o._activeInHierarchy && c._enabled && !c._destroyPending && !o._destroyPending;
    if (wantEnabled && !c._enabledState) {
        c._enabledState = true;
        setLive(c, true);
        if (!c._started && !c._startQueued) {
            c._startQueued = true;
            _startQueue.emplace_back(&c, c.instanceId());
        }
        c.onEnable();
    } else if (!wantEnabled && c._enabledState) {
        c._enabledState = false;
        setLive(c, false);
        c.onDisable();
    }
    // Routines stop when the object goes inactive; disabling just the component leaves them
    // running.
    if (!o._activeInHierarchy) _routines.stopAll(&c);
}

void Engine::setLive(Component& c, bool live) {
    if (live) {
        c._liveIndex = static_cast<int>(_live.size());
        _live.push_back(&c);
    } else if (c._liveIndex >= 0) {
        // The slot is emptied, not erased, because step may be walking _live by index; compactLive
        // closes the gap later.
        _live[c._liveIndex] = nullptr;
        c._liveIndex = -1;
        _liveDirty = true;
    }
}

// Keeps enable order and renumbers as it goes: [A, null, B] becomes [A, B] and B's index drops
// from 2 to 1. It must not run during a walk of _live.
void Engine::compactLive() {
    if (!_liveDirty) return;
    size_t w = 0;
    for (size_t r = 0; r < _live.size(); ++r) {
        if (!_live[r]) continue;
        _live[r]->_liveIndex = static_cast<int>(w);
        _live[w++] = _live[r];
    }
    _live.resize(w);
    _liveDirty = false;
}

size_t Engine::liveComponentCount() const {
    return std::count_if(_live.begin(), _live.end(), [](Component* c) { return c != nullptr; });
}

void Engine::attachComponent(GameObject& obj, std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref._owner = &obj;
    obj._components.push_back(std::move(c));
    if (_hold > 0) {
        _held.push_back(obj.instanceId());
        return;
    }
    reconcileComponent(ref);
}

void Engine::scheduleDestroy(GameObject* obj, float delay) {
    // A delayed request leaves _destroyPending unset, so the object behaves normally until it is
    // due. The id is kept, as the object may be gone by then.
    if (delay > 0) {
        _delayedDestroys.emplace_back(obj->instanceId(), _time.time + delay);
        return;
    }
    if (obj->_destroyPending) return;
    obj->_destroyPending = true;
    _destroyQueue.push_back(obj->instanceId());
}

void Engine::scheduleDestroy(Component* c) {
    if (c->_destroyPending) return;
    c->_destroyPending = true;
    _destroyQueue.push_back(c->instanceId());
}

void Engine::destroyComponentNow(Component* c) {
    if (c->_enabledState) {
        c->_enabledState = false;
        setLive(*c, false);
        c->onDisable();
    }
    if (c->_awoken) c->onDestroy();
    // After the callbacks, which may start routines or timed calls of their own.
    _routines.stopAll(c);
    cancelInvokes(c);
}

void Engine::destroyNow(GameObject* obj) {
    if (obj) destroyNow(std::vector<GameObject*>{obj});
}

// Works in phases over the whole set: callbacks, notices to the systems, unlinking, then deletion.
// None of the set is freed until the callbacks are done, so an onDestroy can still reach other
// dying objects.
void Engine::destroyNow(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> objs;   // in callback order
    std::vector<GameObject*> sorted; // the same, for membership
    auto dying = [&](const GameObject* o) { return std::binary_search(sorted.begin(), sorted.end(), o); };
    auto add = [&](GameObject* o) {
        if (dying(o)) return;
        objs.push_back(o);
        sorted.insert(std::lower_bound(sorted.begin(), sorted.end(), o), o);
    };
    // onDisable/onDestroy may hang new objects under any dying object, even one they moved
    // out of the trees; those die too.
    auto gatherNew = [&] {
        const size_t before = objs.size();
        std::vector<GameObject*> tree;
        for (auto* r : roots)
            if (r) collectSubtree(*r, tree);
        for (auto* o : tree) add(o);
        for (size_t k = 0; k < objs.size(); ++k)
            for (Transform* c : objs[k]->_transform._children) add(&c->gameObject());
        return objs.size() > before;
    };
    // Repeats until a gather finds nothing new; done carries over so that no object is handled
    // twice. If a tree of two adds a third in onDestroy, the gathers find two, one and none.
    for (size_t done = 0; gatherNew();)
        for (; done < objs.size(); ++done) {
            GameObject* o = objs[done];
            o->_destroyPending = true;
            for (size_t i = 0; i < o->_components.size(); ++i) destroyComponentNow(o->_components[i].get());
        }
    // A later onDestroy may have started a routine on a component already done above.
    for (auto* o : objs)
        for (auto& c : o->_components) _routines.stopAll(c.get());
    for (auto* o : objs)
        for (size_t si = 0; si < _systems.size(); ++si) _systems[si]->onObjectDestroyed(*o);
    // Unlink from whatever survives; callbacks may also have moved dying objects elsewhere.
    for (auto* o : objs) {
        if (Transform* p = o->_transform.parent()) {
            if (!dying(&p->gameObject())) p->detachChild(&o->_transform);
        } else if (o->_scene) {
            o->_scene->removeRoot(o);
        }
    }
    for (auto* o : objs) {
        o->_transform._children.clear();
        o->_transform._parent = nullptr;
    }
    std::erase_if(_objects, dying);
    // Reverse callback order deletes the children of a gathered tree before their parent.
    for (auto it = objs.rbegin(); it != objs.rend(); ++it) delete *it;
}

void Engine::processDestroys() {
    if (!_delayedDestroys.empty()) {
        for (auto& [id, due] : _delayedDestroys) {
            if (_time.time < due) continue;
            if (auto* o = dynamic_cast<GameObject*>(Object::byId(id))) scheduleDestroy(o, 0);
            id = 0;
        }
        std::erase_if(_delayedDestroys, [](auto& p) { return p.first == 0; });
    }
    // onDestroy may destroy more; keep going until the queue is empty.
    while (!_destroyQueue.empty()) {
        // Destroys requested by the callbacks land in the emptied _destroyQueue and form the next
        // round.
        _destroyScratch.swap(_destroyQueue);
        for (uint64_t id : _destroyScratch) {
            Object* obj = Object::byId(id);
            if (!obj) continue;
            if (auto* go = dynamic_cast<GameObject*>(obj)) {
                destroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(obj)) {
                destroyComponentNow(c);
                auto& list = c->_owner->_components;
                std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            }
        }
        _destroyScratch.clear();
    }
}

// ---- finding ----

bool Engine::isFindable(const GameObject* o) { return o->activeInHierarchy(); }

GameObject* Engine::findByName(std::string_view name) const {
    // For "root/child" the head is "root" and "child" is looked up beneath it; without a slash
    // substr(0, npos) keeps the whole name. A match that lacks an active object at that path is
    // passed over and the search goes on.
    size_t slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (auto* o : _objects) {
        if (!isFindable(o) || o->name() != head) continue;
        if (slash == std::string_view::npos) return o;
        if (Transform* t = o->transform().find(name.substr(slash + 1)))
            if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (auto* o : _objects)
        if (isFindable(o) && o->tag() == tag) return o;
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto* o : _objects)
        if (isFindable(o) && o->tag() == tag) out.push_back(o);
    return out;
}

// ---- timed calls ----

void Engine::invokeLater(Component* owner, std::function<void()> fn, float delay, float interval) {
    // A negative delay counts as zero. Calls added while runTimers is looping go to _newTimers,
    // since growing _timers could move the function that is being run.
    Timer t{owner, owner->instanceId(), _time.time + std::max(0.0f, delay), interval, std::move(fn)};
    (_runningTimers ? _newTimers : _timers).push_back(std::move(t));
}

void Engine::cancelInvokes(const Component* owner) {
    for (auto& t : _timers)
        if (t.owner == owner) t.dead = true;
    for (auto& t : _newTimers)
        if (t.owner == owner) t.dead = true;
}

bool Engine::isInvoking(const Component* owner) const {
    auto match = [owner](const Timer& t) { return t.owner == owner && !t.dead; };
    return std::any_of(_timers.begin(), _timers.end(), match) || std::any_of(_newTimers.begin(), _newTimers.end(), match);
}

void Engine::runTimers() {
    _runningTimers = true;
    bool anyDead = false;
    for (size_t i = 0; i < _timers.size(); ++i) {
        Timer& t = _timers[i];
        if (t.dead) {
            anyDead = true;
            continue;
        }
        if (!Object::alive(t.ownerId)) {
            t.dead = anyDead = true;
            continue;
        }
        // At most one call a frame: with due 1.0, interval 0.5 and a frame at 2.2, due becomes 1.5
        // and the timer fires again next frame until it has caught up.
        if (_time.time < t.due) continue;
        if (t.interval < 0) {
            // Set before fn runs, so isInvoking no longer counts a one-shot call from inside it.
            t.dead = anyDead = true;
        } else {
            // A zero interval repeats once per frame rather than spinning.
            t.due = t.interval > 0 ? t.due + t.interval : _time.time + 1e-9;
        }
        _timers[i].fn();
    }
    _runningTimers = false;
    if (anyDead) std::erase_if(_timers, [](const Timer& t) { return t.dead; });
    if (!_newTimers.empty()) {
        for (auto& t : _newTimers) _timers.push_back(std::move(t));
        _newTimers.clear();
    }
}

// ---- frame ----

void Engine::flushStarts() {
    if (_startQueue.empty()) return;
    // Components enabled by a start() queue up for the next flush and not this one.
    _startScratch.swap(_startQueue);
    for (auto& [c, id] : _startScratch) {
        if (!Object::alive(id)) continue;
        c->_startQueued = false;
        // Switched off before its start: it leaves the queue here and is queued again when next
        // enabled.
        if (c->_started || !c->_enabledState) continue;
        c->_started = true;
        c->start();
    }
    _startScratch.clear();
}

void Engine::step() {
    _clock->tick();
    double now = _clock->now();
    double realDt = std::max(0.0, now - _lastClock);
    _lastClock = now;

    TimeState& t = _time;
    t.realtimeSinceStartup = now;
    float dt = static_cast<float>(std::min<double>(realDt, t.maximumDeltaTime));
    t.unscaledDeltaTime = dt;
    t.deltaTime = dt * t.timeScale;
    t.unscaledTime += dt;
    t.time += t.deltaTime;
    ++t.frameCount;
    RoutineScheduler::currentFrame = t.frameCount;
    RoutineScheduler::currentGameTime = t.time;
    RoutineScheduler::currentRealTime = t.unscaledTime;

    // The steps are counted before anything runs, so systems see the same plan the loop
    // follows; a step length changed inside a step applies from the next frame.
    const float fdt = t.fixedDeltaTime;
    t.fixedRemainder += t.deltaTime;
    int steps = 0;
    // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over. The tolerance
    // accepts a remainder just short of a step through rounding, which can leave it slightly below
    // zero, hence the clamp.
    while (t.fixedRemainder >= fdt - 1e-7) {
        t.fixedRemainder -= fdt;
        ++steps;
    }
    t.fixedRemainder = std::max(0.0, t.fixedRemainder);
    t.fixedStepsThisFrame = steps;

    // Index loops: a system may add another (created on first use) while they run.
    for (size_t si = 0; si < _systems.size(); ++si) _systems[si]->earlyUpdate();

    for (int step = 0; step < steps; ++step) {
        t.fixedTime += fdt;
        t.inFixedStep = true;
        flushStarts();
        // The count is fixed up front, so components enabled during the walk wait for a later one;
        // _live does not shrink before compactLive.
        const size_t n = _live.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = _live[i]; c && c->_started) c->fixedUpdate();
        for (size_t si = 0; si < _systems.size(); ++si) _systems[si]->fixedStep(fdt);
        ++_fixedSteps;
        _routines.runFixedStep(_fixedSteps);
        t.inFixedStep = false;
    }
    for (size_t si = 0; si < _systems.size(); ++si) _systems[si]->afterFixedSteps();

    // Needed again for frames without a fixed step and for components enabled during the steps.
    flushStarts();
    {
        const size_t n = _live.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = _live[i]; c && c->_started) c->update();
    }
    _scenes.update();
    _routines.runFrame(t.time, t.unscaledTime, t.frameCount);
    runTimers();
    {
        // Counted afresh, so components enabled since update are in range, but the _started test
        // holds them back until a flush has run their start.
        const size_t n = _live.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = _live[i]; c && c->_started) c->lateUpdate();
    }
    for (size_t si = 0; si < _systems.size(); ++si) _systems[si]->render();
    // After render, so objects destroyed this frame still exist while systems draw.
    processDestroys();
    compactLive();
    for (size_t si = 0; si < _systems.size(); ++si) _systems[si]->endFrame();
}

void Engine::runFrames(int n) {
    for (int i = 0; i < n; ++i) step();
}

bool Engine::runUntil(const std::function<bool()>& pred, double timeoutSeconds) {
    double start = _clock->now();
    while (!pred()) {
        if (_clock->now() - start > timeoutSeconds) return false;
        step();
    }
    return true;
}

void Engine::applicationPause(bool paused) {
    const size_t n = _live.size();
    // Unlike the update walks, this reaches components whose start has not run yet.
    for (size_t i = 0; i < n; ++i)
        if (Component* c = _live[i]) c->onApplicationPause(paused);
}

GameObject* instantiate(std::string_view path, vec3 position, quat rotation, GameObject* parent) {
    return Engine::current().resources().instantiate(path, position, rotation, parent);
}

} // namespace zd
