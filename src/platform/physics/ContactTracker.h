// Turns the manifolds Bullet keeps into enter/stay/exit events per collider pair, and
// delivers them after the step in pair order (lower instance ids first), so the same
// input always gives the same callbacks in the same order.
#pragma once

#include "platform/core/Object.h"
#include "platform/physics/Collision.h"

#include <cstdint>
#include <utility>
#include <vector>

class btDispatcher;

namespace zd {

class ContactTracker {
public:
    /// Reads the touching pairs after a step.
    void collect(btDispatcher& dispatcher);
    /// Calls the components of both sides.
    void deliver();
    /// Ends every pair of a collider that leaves the world; its exits go out with the next delivery.
    void forget(const Collider& c);

private:
    using Key = std::pair<uint64_t, uint64_t>;
    struct Side {
        Ref<Collider> collider;
        Ref<Rigidbody> body;
    };
    struct Pair {
        Key key;
        Side a, b; ///< a has the lower collider id
        bool trigger = false;
        uint32_t firstPoint = 0, pointCount = 0; ///< in the points of the list that holds the pair
        vec3 impulseOnA{0};
        vec3 velocityOfBRelativeToA{0};
    };
    // Flat lists kept from step to step, so a steady scene allocates nothing.
    struct PairList {
        std::vector<Pair> pairs; ///< by key
        std::vector<ContactPoint> points;
        void clear() {
            pairs.clear();
            points.clear();
        }
        const Pair* find(const Key& key) const;
    };
    struct RawPoint {
        Key key;
        uint32_t order; ///< keeps Bullet's order within a pair
        Collider* a;
        Collider* b;
        bool trigger;
        ContactPoint onA;
    };
    enum class Phase { Exit, Enter, Stay };
    struct Event {
        Phase phase;
        Pair pair; ///< a copy: callbacks may end pairs while events go out
        const std::vector<ContactPoint>* points;
    };

    void send(const Pair& p, const std::vector<ContactPoint>& points, Phase phase);
    void sendToSide(const Side& self, const Side& other, const Pair& p, const std::vector<ContactPoint>& points,
                    bool sideA, Phase phase);

    PairList _current, _previous;
    PairList _ended, _endedOut; ///< ended by forget; the second is the batch being delivered
    std::vector<RawPoint> _raw;
    std::vector<Event> _events;
    Collision _collision; ///< reused for every callback
};

} // namespace zd
