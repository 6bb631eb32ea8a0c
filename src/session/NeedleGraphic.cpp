/*
 * Draws the rectangle as one free-form quad, its corners turned about the centre by the object's
 * world z angle.
 */
#include "session/NeedleGraphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Overlay.h"

#include <cmath>

namespace ZantorGames {

void NeedleGraphic::populate(zd::QuadList& out, float) {
    zd::UiRect r = rectTransform().screenRect();
    const float angle = glm::radians(gameObject().transform().eulerAngles().z);
    const zd::vec2 c = r.center(), h = r.size * 0.5f;
    const float cs = std::cos(angle), sn = std::sin(angle);
    const zd::vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    zd::OverlayQuad q;
    q.min = r.min;
    q.max = r.max();
    q.color = drawColor();
    q.freeform = true;
    for (int i = 0; i < 4; ++i) {
        // At 90 degrees cs is 0 and sn is 1, so the corner (h.x, -h.y) lands at (h.y, h.x) from
        // the centre.
        q.corners[i] = c + zd::vec2(local[i].x * cs - local[i].y * sn, local[i].x * sn + local[i].y * cs);
        q.cornerUvs[i] = zd::vec2(i == 1 || i == 2, i >= 2);
    }
    out.quads.push_back(q);
}

} // namespace ZantorGames
