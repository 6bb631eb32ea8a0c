// The endless road: a ring of road pieces laid ahead of the followed car and taken
// from behind it to the front again, so the highway never ends and nothing is made
// or destroyed while it runs. Every piece carries the lanes both ways, the central
// barrier, guard rails, verges, lamps and scenery; a piece's number decides whether
// its barrier has a gap (a junction) and whether a bridge crosses it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/traffic/HighwayLayout.h"

#include <vector>

namespace zd {

class GameObject;
class Light;

struct HighwayLook {
    vec4 asphalt{0.2f, 0.2f, 0.22f, 1};
    vec4 marking{0.92f, 0.92f, 0.88f, 1};
    vec4 barrier{0.62f, 0.62f, 0.6f, 1};
    vec4 verge{0.32f, 0.46f, 0.22f, 1};
    vec4 foliage{0.18f, 0.36f, 0.16f, 1};
    vec4 building{0.55f, 0.52f, 0.48f, 1};
    bool night = false; ///< lamps lit, windows glowing
};

class Highway : public Component {
public:
    static Highway* instance() { return _instance.get(); }

    HighwayLook look;
    /// The car the road keeps up with.
    Ref<GameObject> follow;

    const TrafficSettings& settings() const { return trafficSettings(); }
    HighwayLayout layout() const { return {trafficSettings()}; }
    /// Number of the piece nearest the start of the laid road.
    int firstSegment() const { return _first; }
    int pieceCount() const { return int(_pieces.size()); }
    /// The piece number each pooled piece shows now (for tests).
    int pieceSegment(int i) const { return _pieces[size_t(i)].segment; }

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    struct Piece {
        GameObject* root = nullptr;
        GameObject* fullBarrier = nullptr;
        GameObject* splitBarrier = nullptr;
        GameObject* bridge = nullptr;
        int segment = 0;
    };
    void build();
    Piece makePiece(int index);
    void place(Piece& piece, int segment);

    std::vector<Piece> _pieces;
    int _first = 0;
    static inline Ref<Highway> _instance;
};

} // namespace zd
