// Swaps each ground chunk between its fine and coarse mesh by its distance from the
// main camera, so the software renderer shades a quarter of the far vertices.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

#include <vector>

namespace ZantorGames {

class TerrainLod : public zd::Component {
public:
    struct Chunk {
        zd::vec3 centre{0};
        zd::GameObject* fine = nullptr;
        zd::GameObject* coarse = nullptr;
        bool fineShown = true;
    };
    /// Chunks whose centre is nearer than this (m) show their fine mesh.
    float fineDistance = 190;
    std::vector<Chunk> chunks;

    void lateUpdate() override;
};

} // namespace ZantorGames
