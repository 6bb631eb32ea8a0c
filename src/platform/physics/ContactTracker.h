// Turns the manifolds Bullet keeps into enter/stay/exit events per collider pair, and
// delivers them after the step in pair order (lower instance ids first), so the same
// input always gives the same callbacks in the same order.
#pragma once

#include "platform/core/Object.h"
#include "platform/physics/Collision.h"

#include <cstdint>
#include <map>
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
    struct Side {
        Ref<Collider> collider;
        Ref<Rigidbody> body;
    };
    struct Pair {
        Side a, b; ///< a has the lower collider id
        bool trigger = false;
        std::vector<ContactPoint> pointsOnA;
        vec3 impulseOnA{0};
        vec3 velocityOfBRelativeToA{0};
    };
    enum class Phase { Exit, Enter, Stay };
    using Key = std::pair<uint64_t, uint64_t>;

    static void send(const Pair& p, Phase phase);
    static void sendToSide(const Side& self, const Side& other, const Pair& p, bool sideA, Phase phase);

    std::map<Key, Pair> _current;
    std::map<Key, Pair> _previous;
    std::vector<std::pair<Key, Pair>> _ended;
};

} // namespace zd
