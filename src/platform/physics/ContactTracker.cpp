/*
 * Turns Bullet's contact manifolds into enter, stay and exit callbacks on components. collect()
 * reduces a step's touching points to pairs sorted by key and keeps the preceding list; deliver()
 * compares the two lists and adds the pairs that forget() ended early. Each collect() should be
 * followed by one deliver(), since a second delivery would compare the same lists and repeat their
 * events.
 */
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

// Static geometry has no body and counts as at rest.
vec3 preStepVelocity(Rigidbody* rb) { return rb ? rb->velocityBeforeStep() : vec3(0); }

} // namespace

// The binary search needs pairs in key order. collect() builds them so and forget() keeps the
// order when erasing; the ended list has no such order.
const ContactTracker::Pair* ContactTracker::PairList::find(const Key& key) const {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const Pair& p, const Key& k) { return p.key < k; });
    return it != pairs.end() && it->key == key ? &*it : nullptr;
}

void ContactTracker::collect(btDispatcher& dispatcher) {
    // The old current list becomes the previous one, and the swap lets both keep their buffers.
    std::swap(_previous, _current);
    _current.clear();
    _raw.clear();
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
            // A trigger needs real overlap: points 0.005 m apart count as touching for a solid
            // pair but not here.
            if (trigger && pt.getDistance() > 0) continue;
            // The lower id is always side a, so two colliders give the same key whichever way
            // Bullet orders the bodies. Otherwise a lasting contact could look like an exit and an
            // enter.
            bool swap = c1->instanceId() < c0->instanceId();
            Collider* ca = swap ? c1 : c0;
            Collider* cb = swap ? c0 : c1;
            // Bullet's normal points from body 1 to body 0.
            vec3 normalOn0 = toGlm(pt.m_normalWorldOnB);
            // After this the normal points from side b towards side a, and the point below lies on
            // side b's surface.
            vec3 normalOnA = swap ? -normalOn0 : normalOn0;
            vec3 point = toGlm(swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
            _raw.push_back({{ca->instanceId(), cb->instanceId()}, uint32_t(_raw.size()), ca, cb, trigger,
                            {point, normalOnA, float(pt.getDistance()), float(pt.getAppliedImpulse())}});
        }
    }
    // Grouped by pair, in Bullet's order inside each: the impulse sums as it always did.
    std::sort(_raw.begin(), _raw.end(),
              [](const RawPoint& x, const RawPoint& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
    for (const RawPoint& r : _raw) {
        // Sorting made equal keys adjacent, so a changed key starts a new pair, and its points
        // form one run from firstPoint.
        if (_current.pairs.empty() || _current.pairs.back().key != r.key) {
            Pair& p = _current.pairs.emplace_back();
            p.key = r.key;
            p.a = {r.a, r.a->attachedRigidbody()};
            p.b = {r.b, r.b->attachedRigidbody()};
            p.trigger = r.trigger;
            p.firstPoint = uint32_t(_current.points.size());
            p.velocityOfBRelativeToA = preStepVelocity(r.b->attachedRigidbody()) - preStepVelocity(r.a->attachedRigidbody());
        }
        Pair& p = _current.pairs.back();
        // A trigger pair records only that the overlap exists, without points or impulse.
        if (p.trigger) continue;
        _current.points.push_back(r.onA);
        ++p.pointCount;
        // Two points with normal (0,1,0) and impulses 3 and 2 add up to (0,5,0).
        p.impulseOnA += r.onA.normal * r.onA.impulse;
    }
}

// Ends the current pairs of a collider at once, saving them for an exit in the next delivery.
// Erasing them from both lists keeps deliver() from sending a second exit, and a later touch
// starts again with an enter.
void ContactTracker::forget(const Collider& c) {
    const uint64_t id = c.instanceId();
    auto involved = [id](const Pair& p) { return p.key.first == id || p.key.second == id; };
    for (const Pair& p : _current.pairs) {
        if (!involved(p)) continue;
        Pair& ended = _ended.pairs.emplace_back(p);
        // Rebased to the copy: if the ended list already holds 4 points, this pair's run starts at
        // 4.
        ended.firstPoint = uint32_t(_ended.points.size());
        _ended.points.insert(_ended.points.end(), _current.points.begin() + p.firstPoint,
                             _current.points.begin() + p.firstPoint + p.pointCount);
    }
    // The points stay where they are; only the pairs that name them go.
    for (PairList* list : {&_current, &_previous}) std::erase_if(list->pairs, involved);
}

void ContactTracker::deliver() {
    // Pairs ended from here on, by the callbacks, go out with the next delivery.
    std::swap(_ended, _endedOut);
    _ended.clear();
    // Events hold copies of the pairs but point into the lists' point vectors. A callback that
    // leads to forget() erases pairs and leaves those vectors alone, so the remaining events stay
    // valid.
    _events.clear();
    for (const Pair& p : _endedOut.pairs) _events.push_back({Phase::Exit, p, &_endedOut.points});
    for (const Pair& p : _previous.pairs)
        if (!_current.find(p.key)) _events.push_back({Phase::Exit, p, &_previous.points});
    for (const Pair& p : _current.pairs)
        _events.push_back({_previous.find(p.key) ? Phase::Stay : Phase::Enter, p, &_current.points});
    // Keys are unique within a phase, so this order is total.
    std::sort(_events.begin(), _events.end(), [](const Event& x, const Event& y) {
        // One key can carry two events, an exit saved by forget() and an enter for a new touch;
        // the phase then sets their order.
        return x.pair.key != y.pair.key ? x.pair.key < y.pair.key : x.phase < y.phase;
    });
    for (const Event& e : _events) send(e.pair, *e.points, e.phase);
}

void ContactTracker::send(const Pair& p, const std::vector<ContactPoint>& points, Phase phase) {
    sendToSide(p.a, p.b, p, points, true, phase);
    sendToSide(p.b, p.a, p, points, false, phase);
}

void ContactTracker::sendToSide(const Side& self, const Side& other, const Pair& p,
                                const std::vector<ContactPoint>& points, bool sideA, Phase phase) {
    Collider* mine = self.collider.get();
    // Looked up for each side, as callbacks on the first side may have destroyed this collider.
    if (!mine) return;
    Collider* theirs = other.collider.get();
    if (p.trigger && !theirs) return; // a trigger callback needs the other collider
    // One Collision object is refilled for every call, so a callback must copy what it wants to
    // keep.
    Collision& col = _collision;
    if (!p.trigger) {
        col.collider = theirs;
        col.rigidbody = other.body.get();
        col.gameObject = theirs ? &theirs->gameObject() : nullptr;
        col.transform = col.gameObject ? &col.gameObject->transform() : nullptr;
        col.thisCollider = mine;
        col.thisRigidbody = self.body.get();
        col.contacts.assign(points.begin() + p.firstPoint, points.begin() + p.firstPoint + p.pointCount);
        // Pairs are stored as side a sees them, so side b gets opposite signs: a relative velocity
        // of (3,0,0) becomes (-3,0,0).
        if (!sideA)
            for (auto& c : col.contacts) c.normal = -c.normal;
        col.impulse = sideA ? p.impulseOnA : -p.impulseOnA;
        col.relativeVelocity = sideA ? p.velocityOfBRelativeToA : -p.velocityOfBRelativeToA;
    }
    // The collider's object hears it, and the body's object when the collider sits on a child.
    GameObject* targets[2] = {&mine->gameObject(), nullptr};
    // The comparison keeps an object that holds both collider and body from hearing the event
    // twice.
    if (Rigidbody* rb = self.body.get(); rb && &rb->gameObject() != targets[0]) targets[1] = &rb->gameObject();
    for (GameObject* obj : targets) {
        if (!obj) continue;
        Ref<GameObject> guard(obj);
        // The guard and the component count are read anew each round, because a callback may
        // destroy the object or change its components.
        for (size_t i = 0; guard && i < obj->components().size(); ++i) {
            Component* c = obj->components()[i].get();
            if (!c->isActiveAndEnabled()) continue;
            if (p.trigger) {
                // An earlier callback may have destroyed the other collider; the remaining
                // components and targets then hear nothing.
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
