// The roads of the loaded world as lines on the ground plan, for maps: centre points
// two metres apart, width and surface. It sits on the world's root object and is
// reachable while that world is loaded.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace ZantorGames {

class RoadMap : public zd::Component {
public:
    struct Line {
        std::vector<zd::vec2> points; ///< world (x, z)
        float width = 10;
        bool paved = true;
        bool closed = false;
    };
    std::vector<Line> lines;
    zd::vec2 origin{0}; ///< world (x, z) of the ground's lower corner
    float size = 0;     ///< side of the ground square (m)

    /// The map of the world loaded now, or null.
    static RoadMap* current();
    void awake() override;
    void onDestroy() override;
};

} // namespace ZantorGames
