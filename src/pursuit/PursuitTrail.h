// Where the player's car has been in a pursuit: a short trail of points along the way
// it drove. Police far behind follow it, so they keep to the roads the player took
// instead of driving straight over hills, and lagging cars come back onto it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <array>

namespace ZantorGames {

class PursuitTrail : public zd::Component {
public:
    static constexpr int capacity = 96;
    static constexpr float spacing = 8; ///< m between points

    static PursuitTrail* instance() { return _instance; }

    int size() const { return _count; }
    /// Point i, 0 the oldest.
    zd::vec3 at(int i) const { return _points[size_t((_first + i) % capacity)]; }
    /// Adds the position when it is far enough from the last point.
    void record(zd::vec3 position);
    /// Index of the point nearest to `from`; -1 when the trail is empty.
    int nearest(zd::vec3 from) const;
    /// The point about `distance` metres back along the trail from its newest end; false when it is shorter.
    bool behind(float distance, zd::vec3& out) const;

    void awake() override;
    void fixedUpdate() override;
    void onDestroy() override;

private:
    std::array<zd::vec3, capacity> _points{};
    int _first = 0, _count = 0;
    static inline PursuitTrail* _instance = nullptr;
};

} // namespace ZantorGames
