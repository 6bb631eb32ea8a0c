// The roads of a world: smooth curves through their control points, with heights
// that follow the ground gently (limited grade), cut and filled into the terrain and
// drawn as strips. Also answers "how far to the nearest road edge" for placing props.
#pragma once

#include "content/worlds/HeightGrid.h"
#include "content/worlds/WorldDescription.h"
#include "platform/render/Mesh.h"

#include <vector>

namespace ZantorGames {

struct RoadSample {
    zd::vec2 at{0};
    zd::vec2 tangent{0, 1};
    float height = 0;
};

class RoadNetwork {
public:
    /// Lays the roads on the ground and flattens it under them.
    void build(const std::vector<RoadDesc>& roads, HeightGrid& grid);

    const std::vector<RoadSample>& samples(int road) const { return _samples[size_t(road)]; }
    int roadCount() const { return int(_samples.size()); }
    /// Metres from the nearest road edge (negative on a road); large far from every road.
    float edgeDistance(float x, float z) const;
    /// Drawn surface of samples [first, last] of a road, following the final ground; `width`
    /// across, `lift` above it. `last` may be the sample count of a closed road (back to the start).
    /// With `dash` > 0 only dashes of that length are drawn, one every two dash lengths.
    zd::MeshPtr stripMesh(int road, const HeightGrid& grid, float width, float lift, size_t first, size_t last,
                          float dash = 0) const;
    /// The last index a strip of `road` may end at.
    size_t stripEnd(int road) const;

private:
    void meetEarlierRoads(const std::vector<zd::vec2>& pts, std::vector<float>& h, const std::vector<float>& surface) const;

    std::vector<std::vector<RoadSample>> _samples;
    std::vector<RoadDesc> _roads;
    std::vector<float> _edge; ///< per grid sample
    int _n = 0;
    float _cell = 1;
    zd::vec2 _origin{0};
};

} // namespace ZantorGames
