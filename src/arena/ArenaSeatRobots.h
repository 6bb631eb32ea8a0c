// The seat robots: while a room has fewer than four active humans, the master client runs
// a robot for each empty seat (slots 1..3), besides the arena's own robot. A destroyed
// seat robot keeps its seat (and its row), as a dead player does, so it is not replaced.
// When a human comes, the highest-numbered living seat robot steps aside (its card goes
// everywhere; it is no kill). When a human leaves, a seat robot comes: a new one, or one
// that stepped aside, back with its name and kills; never a destroyed one, so a match
// runs out of robots and ends. A new master simply carries on from the room's properties.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/net/ObjectFactory.h"

#include <optional>
#include <vector>

namespace zd::net {
class Room;
}

namespace ZantorGames {

class ArenaManager;

class ArenaSeatRobots : public zd::Component {
public:
    zd::Ref<ArenaManager> manager;

    /// The robot slot a robot card was created with (0 when it carries none; none when it is malformed).
    static std::optional<int> slotOf(const zd::net::Instantiation& what);
    /// Seats the seat robots hold now (named and not gone; a destroyed one keeps its seat), in slot order.
    static std::vector<int> seated(const zd::net::Room& room);
    /// The slot the next seat robot takes: never used, or gone; none when every seat robot died.
    static std::optional<int> freeSlot(const zd::net::Room& room);

    void update() override;

private:
    void stepAside(int slot);
    void seat(int slot);
};

} // namespace ZantorGames
