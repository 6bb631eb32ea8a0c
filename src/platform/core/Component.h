// Behaviour attached to a GameObject. The engine calls the lifecycle in this order:
// awake (once, when the object is first active), onEnable (each activation),
// start (once, before the first update), update/fixedUpdate/lateUpdate, onDisable, onDestroy.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <functional>
#include <string>

namespace zd {

class GameObject;
class Transform;
struct Collision;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *_owner; }
    Transform& transform() const;
    const std::string& name() const;
    bool compareTag(std::string_view tag) const;

    bool enabled() const { return _enabled; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const;

    // Lifecycle: each may create, enable and destroy objects; destruction waits for the frame end.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    // Contacts, delivered after the physics step that found them.
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

    /// Runs the routine at once up to its first wait; it stops when the object is deactivated or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    /// Calls `fn` after `delay` seconds of game time.
    void invoke(std::function<void()> fn, float delay);
    /// Calls `fn` after `first` seconds, then every `interval` seconds of game time.
    void invokeRepeating(std::function<void()> fn, float first, float interval);
    void cancelInvokes();
    bool isInvoking() const;

    bool awoken() const { return _awoken; }
    bool started() const { return _started; }

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;
    GameObject* _owner = nullptr;
    int _routineCount = 0; ///< running routines; lets deactivation skip the scheduler
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledState = false; ///< onEnable called and onDisable not yet
    bool _started = false;
    bool _startQueued = false;
    bool _destroyPending = false;
    int _liveIndex = -1;
};

} // namespace zd
