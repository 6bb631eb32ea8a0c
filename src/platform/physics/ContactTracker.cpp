#include "platform/physics/ContactTracker.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace zd {
namespace {

// Points further apart than this are kept by Bullet for warm starting but are not touching.
constexpr float kTouchDistance = 0.01f;

vec3 preStepVelocity(Rigidbody* rb) { return rb ? rb->velocityBeforeStep() : vec3(0); }

} // namespace

void ContactTracker::collect(btDispatcher& dispatcher) {
    _previous.swap(_current);
    _current.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchDistance) continue;
            Collider* c0 = PhysicsWorld::colliderOf(o0, pt.m_index0);
            Collider* c1 = PhysicsWorld::colliderOf(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool trigger = c0->isTrigger || c1->isTrigger;
            if (trigger && pt.getDistance() > 0) continue;
            bool swap = c1->instanceId() < c0->instanceId();
            Collider* ca = swap ? c1 : c0;
            Collider* cb = swap ? c0 : c1;
            Key key{ca->instanceId(), cb->instanceId()};
            auto [it, fresh] = _current.try_emplace(key);
            Pair& p = it->second;
            if (fresh) {
                p.a = {ca, ca->attachedRigidbody()};
                p.b = {cb, cb->attachedRigidbody()};
                p.trigger = trigger;
                p.velocityOfBRelativeToA = preStepVelocity(cb->attachedRigidbody()) - preStepVelocity(ca->attachedRigidbody());
            }
            if (trigger) continue;
            // Bullet's normal points from body 1 to body 0.
            vec3 normalOn0 = toGlm(pt.m_normalWorldOnB);
            vec3 normalOnA = swap ? -normalOn0 : normalOn0;
            float impulse = float(pt.getAppliedImpulse());
            vec3 point = toGlm(swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
            p.pointsOnA.push_back({point, normalOnA, float(pt.getDistance()), impulse});
            p.impulseOnA += normalOnA * impulse;
        }
    }
}

void ContactTracker::forget(const Collider& c) {
    const uint64_t id = c.instanceId();
    for (auto* map : {&_current, &_previous}) {
        for (auto it = map->begin(); it != map->end();) {
            if (it->first.first == id || it->first.second == id) {
                if (map == &_current) _ended.emplace_back(it->first, it->second);
                it = map->erase(it);
            } else {
                ++it;
            }
        }
    }
}

void ContactTracker::deliver() {
    struct Event {
        Key key;
        Phase phase;
        Pair pair;
    };
    std::vector<Event> events;
    for (auto& [k, p] : _ended) events.push_back({k, Phase::Exit, std::move(p)});
    _ended.clear();
    for (auto& [k, p] : _previous)
        if (!_current.count(k)) events.push_back({k, Phase::Exit, p});
    for (auto& [k, p] : _current) events.push_back({k, _previous.count(k) ? Phase::Stay : Phase::Enter, p});
    std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
        return x.key != y.key ? x.key < y.key : x.phase < y.phase;
    });
    for (auto& e : events) send(e.pair, e.phase);
}

void ContactTracker::send(const Pair& p, Phase phase) {
    sendToSide(p.a, p.b, p, true, phase);
    sendToSide(p.b, p.a, p, false, phase);
}

void ContactTracker::sendToSide(const Side& self, const Side& other, const Pair& p, bool sideA, Phase phase) {
    Collider* mine = self.collider.get();
    if (!mine) return;
    Collider* theirs = other.collider.get();
    if (p.trigger && !theirs) return; // a trigger callback needs the other collider
    Collision col;
    if (!p.trigger) {
        col.collider = theirs;
        col.rigidbody = other.body.get();
        col.gameObject = theirs ? &theirs->gameObject() : nullptr;
        col.transform = col.gameObject ? &col.gameObject->transform() : nullptr;
        col.thisCollider = mine;
        col.thisRigidbody = self.body.get();
        col.contacts = p.pointsOnA;
        if (!sideA)
            for (auto& c : col.contacts) c.normal = -c.normal;
        col.impulse = sideA ? p.impulseOnA : -p.impulseOnA;
        col.relativeVelocity = sideA ? p.velocityOfBRelativeToA : -p.velocityOfBRelativeToA;
    }
    // The collider's object hears it, and the body's object when the collider sits on a child.
    GameObject* targets[2] = {&mine->gameObject(), nullptr};
    if (Rigidbody* rb = self.body.get(); rb && &rb->gameObject() != targets[0]) targets[1] = &rb->gameObject();
    for (GameObject* obj : targets) {
        if (!obj) continue;
        Ref<GameObject> guard(obj);
        for (size_t i = 0; guard && i < obj->components().size(); ++i) {
            Component* c = obj->components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            if (p.trigger) {
                Ref<Collider> otherRef = other.collider;
                if (!otherRef) return;
                switch (phase) {
                case Phase::Enter: c->onTriggerEnter(*otherRef); break;
                case Phase::Stay: c->onTriggerStay(*otherRef); break;
                case Phase::Exit: c->onTriggerExit(*otherRef); break;
                }
            } else {
                switch (phase) {
                case Phase::Enter: c->onCollisionEnter(col); break;
                case Phase::Stay: c->onCollisionStay(col); break;
                case Phase::Exit: c->onCollisionExit(col); break;
                }
            }
        }
    }
}

} // namespace zd
