// The map in a corner of the driving display: the loaded world's roads around the
// player, north up, with the player's arrow in the middle and dots for repair points,
// contract positions and the other cars (police, opponents) where the mode has them.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Texture2D.h"

#include <vector>

namespace zd {
class GameObject;
class Image;
class Transform;
} // namespace zd

namespace ZantorGames {

class RoadMap;

class Minimap : public zd::Component {
public:
    zd::Ref<zd::Image> roads;       ///< shows the painted road picture, scrolled under the player
    zd::Ref<zd::GameObject> player; ///< the arrow, turned to the heading
    zd::Ref<zd::GameObject> dots;   ///< holder of the marker dots
    float metres = 420;             ///< ground shown across the map
    float side = 200;               ///< the map's size in canvas units
    /// Frames one look through the scene's objects for markers is spread over.
    static constexpr size_t sweepFrames = 30;

    /// The roads drawn on a transparent square picture covering the world, `pixels` on a side.
    static zd::TexturePtr paint(const RoadMap& map, int pixels);
    /// Where a world point lands on the map (canvas units from its centre), north up.
    zd::vec2 toMap(zd::vec2 world, zd::vec2 centre) const;

    void update() override;

private:
    enum class Mark { Repair, Contract, Car };
    struct Tracked {
        zd::Ref<zd::GameObject> target;
        Mark mark;
    };
    /// Looks through the next slice of the scene's objects; a whole sweep takes `sweepFrames`.
    void scanSlice();
    zd::Image* dot(size_t i);

    const RoadMap* _painted = nullptr;
    zd::SpritePtr _sprite;
    std::vector<Tracked> _tracked, _found;
    std::vector<zd::Image*> _dots;
    size_t _sweep = 0; ///< next object of the sweep under way
};

} // namespace ZantorGames
