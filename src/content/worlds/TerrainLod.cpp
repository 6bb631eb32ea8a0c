#include "content/worlds/TerrainLod.h"

#include "platform/render/Camera.h"

namespace ZantorGames {

void TerrainLod::lateUpdate() {
    const zd::Camera* cam = zd::Camera::main();
    if (!cam) return;
    const zd::vec3 eye = cam->transform().position();
    for (Chunk& c : chunks) {
        const float d = glm::length(c.centre - eye);
        // A band between the two distances keeps a chunk from flickering at the threshold.
        const bool fine = c.fineShown ? d < fineDistance + 20 : d < fineDistance;
        if (fine == c.fineShown || c.fine == c.coarse) continue;
        c.fineShown = fine;
        c.fine->setActive(fine);
        c.coarse->setActive(!fine);
    }
}

} // namespace ZantorGames
