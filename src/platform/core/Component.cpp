/*
 * Forwards to the owning object and to the engine, which tracks routines and delayed calls by
 * component. Changing the enabled flag does not call onEnable or onDisable here; it asks the
 * engine to reconcile the owner. transform(), name() and compareTag() need an owner to be set.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace zd {

Component::~Component() = default;

Transform& Component::transform() const { return _owner->transform(); }
const std::string& Component::name() const { return _owner->name(); }
bool Component::compareTag(std::string_view tag) const { return _owner->compareTag(tag); }

void Component::setEnabled(bool e) {
    if (_enabled == e) return;
    _enabled = e;
    if (_owner) Engine::current().reconcile(*_owner);
}

// Can be false while enabled() is true, as on an inactive object.
bool Component::isActiveAndEnabled() const { return _enabledState; }

RoutineHandle Component::startRoutine(Routine routine) {
    if (!_owner || !_owner->activeInHierarchy()) return {}; // an inactive object cannot run routines
    return Engine::current().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) { Engine::current().routines().stop(handle); }
void Component::stopAllRoutines() { Engine::current().routines().stopAll(this); }

void Component::invoke(std::function<void()> fn, float delay) {
    Engine::current().invokeLater(this, std::move(fn), delay, -1.0f);
}

void Component::invokeRepeating(std::function<void()> fn, float first, float interval) {
    // A negative interval becomes 0, because invoke() passes -1 for a call that does not repeat.
    Engine::current().invokeLater(this, std::move(fn), first, interval < 0 ? 0 : interval);
}

void Component::cancelInvokes() { Engine::current().cancelInvokes(this); }
bool Component::isInvoking() const { return Engine::current().isInvoking(this); }

} // namespace zd
