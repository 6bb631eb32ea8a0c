// How one police car hunts as part of the pack: each car takes a place (behind, ahead
// to head the player off, or on a flank to box them in) and closes in to ram once near.
// Only the few nearest ram at once; the others near the player hold a ring round them,
// boxing them in instead of piling onto the ones already there.
// A car that is flipped, stuck, or left far behind is put back in the chase.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/Math.h"

namespace ZantorGames {

class PoliceChaseTactics : public zd::Component {
public:
    /// The car's place in the pack (its spawn order).
    int slot = 0;
    float rammingDistance = 28;   ///< m: from here every car drives straight at the player
    float trailDistance = 70;     ///< m: further than this the car follows the player's trail
    float catchUpDistance = 280;  ///< m: further than this for a while and the car is brought up behind
    float catchUpBehind = 140;    ///< m behind the player where a lagging car comes back
    float flippedTime = 2;        ///< s upside down or on its side before it is righted
    float stuckTime = 6;          ///< s without moving before it is freed
    float ringRadius = 13;        ///< m from the player where the cars that do not ram hold
    static constexpr int rammersAtOnce = 3;

    /// Whether a car near the player rams, given how many of the pack are nearer to them.
    static bool rams(int nearerInRange) { return nearerInRange < rammersAtOnce; }
    /// A holding car's place round the player: spread by its slot, the first places ahead and on the flanks.
    static zd::vec3 ringOffset(int slot, zd::vec3 forward, zd::vec3 right, float radius);

    /// Where the car aims relative to the player, given the player's heading and the distance.
    static zd::vec3 aimOffset(int slot, zd::vec3 forward, zd::vec3 right, float distance, float rammingDistance);
    /// The next point (x, z) along the world's roads from `from` toward `to`; false off every road.
    /// The world's content answers it while a world is loaded.
    static zd::Hook<bool(zd::vec2 from, zd::vec2 to, zd::vec2& next)>& roadToward();

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    /// Others of the pack nearer to the player than `distance`, within ramming distance of them.
    int nearerInRange(float distance) const;
    void rightUp();
    void bringUpBehind(const zd::GameObject& player);

    float _think = 0;
    float _distance = 1e9f;  ///< to the player at the last think
    float _topSpeed = -1;    ///< the driver's own limit, while a hold lowers it
    float _flipped = 0, _stuck = 0, _lagging = 0;
};

} // namespace ZantorGames
