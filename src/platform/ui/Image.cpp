#include "platform/ui/Image.h"

#include <algorithm>

namespace zd {

void Image::populate(QuadList& out, float canvasScale) {
    UiRect r = rectTransform().screenRect();
    OverlayQuad q;
    q.min = r.min;
    q.max = r.max();
    q.color = drawColor();
    if (sprite && sprite->texture) {
        q.texture = sprite->texture.get();
        q.uvMin = vec2(sprite->uvRect.x, sprite->uvRect.y);
        q.uvMax = q.uvMin + vec2(sprite->uvRect.z, sprite->uvRect.w);
        if (preserveAspect) {
            float aspect = sprite->uvRect.z * float(sprite->texture->width()) /
                           (sprite->uvRect.w * float(sprite->texture->height()));
            vec2 s = r.size;
            vec2 fit = s.x / s.y > aspect ? vec2(s.y * aspect, s.y) : vec2(s.x, s.x / aspect);
            q.min = r.center() - fit * 0.5f;
            q.max = q.min + fit;
        }
    }
    if (type == ImageType::Sliced && sprite && sprite->border != vec4(0)) {
        populateSliced(out, q, canvasScale);
        return;
    }
    if (type == ImageType::Filled) {
        float f = std::clamp(fillAmount, 0.0f, 1.0f);
        if (f <= 0) return;
        int axisIndex = fillMethod == FillMethod::Horizontal ? 0 : 1;
        float lo = q.min[axisIndex], hi = q.max[axisIndex];
        float ulo = q.uvMin[axisIndex], uhi = q.uvMax[axisIndex];
        if (fillOrigin == 0) {
            q.max[axisIndex] = lo + (hi - lo) * f;
            q.uvMax[axisIndex] = ulo + (uhi - ulo) * f;
        } else {
            q.min[axisIndex] = hi - (hi - lo) * f;
            q.uvMin[axisIndex] = uhi - (uhi - ulo) * f;
        }
    }
    out.quads.push_back(q);
}

void Image::populateSliced(QuadList& out, const OverlayQuad& q, float canvasScale) const {
    const Texture2D& tex = *sprite->texture;
    vec2 texSize(tex.width(), tex.height());
    vec4 b = sprite->border;
    // Border in screen pixels (a sprite pixel is one canvas unit), shrunk when the rectangle is too small.
    vec2 size = q.max - q.min;
    vec2 lo = vec2(b.x, b.y) * canvasScale, hi = vec2(b.z, b.w) * canvasScale;
    vec2 fit = glm::min(vec2(1), size / glm::max(lo + hi, vec2(1e-3f)));
    lo *= fit;
    hi *= fit;
    float xs[4] = {q.min.x, q.min.x + lo.x, q.max.x - hi.x, q.max.x};
    float ys[4] = {q.min.y, q.min.y + lo.y, q.max.y - hi.y, q.max.y};
    vec2 uvLo = vec2(b.x, b.y) / texSize, uvHi = vec2(b.z, b.w) / texSize;
    float us[4] = {q.uvMin.x, q.uvMin.x + uvLo.x, q.uvMax.x - uvHi.x, q.uvMax.x};
    float vs[4] = {q.uvMin.y, q.uvMin.y + uvLo.y, q.uvMax.y - uvHi.y, q.uvMax.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            OverlayQuad part = q;
            part.min = vec2(xs[i], ys[j]);
            part.max = vec2(xs[i + 1], ys[j + 1]);
            part.uvMin = vec2(us[i], vs[j]);
            part.uvMax = vec2(us[i + 1], vs[j + 1]);
            out.quads.push_back(part);
        }
}

} // namespace zd
