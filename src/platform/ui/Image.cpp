/*
 * Turns an image into overlay quads in screen pixels. populate builds one quad for the whole
 * rectangle, fitted to the sprite's aspect if asked, and then emits it, crops it for a linear
 * fill, or hands it on to be split into up to nine parts or a fan of triangles. The helpers copy
 * that quad for each piece, so colour and texture carry over.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
            // Width over height in the sprite's own pixels, as uvRect is a fraction of the
            // texture. With aspect 1 in a 200 x 100 rectangle, 2 > 1 picks the height, giving 100
            // x 100 centred.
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
        if (fillMethod == FillMethod::Radial360) {
            populateRadial(out, q);
            return;
        }
        int axisIndex = fillMethod == FillMethod::Horizontal ? 0 : 1;
        float lo = q.min[axisIndex], hi = q.max[axisIndex];
        float ulo = q.uvMin[axisIndex], uhi = q.uvMax[axisIndex];
        // Position and texture coordinate are cut by the same fraction, so the picture is cropped,
        // not squeezed: a quad from 0 to 200 at 0.25 keeps 0 to 50, or 150 to 200 from the other
        // end.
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

// Builds the fill as triangles around the centre. With origin 0, clockwise and 0.25 on a square,
// the sweep runs from -90 to -180 degrees; the lower-left corner lies 45 degrees in, so two
// triangles result.
void Image::populateRadial(QuadList& out, const OverlayQuad& q) const {
    constexpr float kPi = 3.14159265358979f;
    vec2 c = (q.min + q.max) * 0.5f, h = (q.max - q.min) * 0.5f;
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    float start = (float(fillOrigin % 4) - 1) * kPi * 0.5f; // bottom, right, top, left
    float sweep = (fillClockwise ? -1.0f : 1.0f) * 2 * kPi * f;
    // Where a ray from the centre leaves the rectangle, and its texture coordinate.
    auto edge = [&](float a) {
        vec2 d(std::cos(a), std::sin(a));
        // The ray leaves through the side it reaches first; 1e9 rules out sides it runs parallel
        // to and avoids dividing by zero.
        float t = std::min(std::abs(d.x) > 1e-6f ? h.x / std::abs(d.x) : 1e9f,
                           std::abs(d.y) > 1e-6f ? h.y / std::abs(d.y) : 1e9f);
        return c + d * t;
    };
    auto uv = [&](vec2 p) { return glm::mix(q.uvMin, q.uvMax, (p - q.min) / glm::max(q.max - q.min, vec2(1e-6f))); };
    // Break the sweep at the corners so every triangle's outer edge lies on one side.
    std::vector<float> cuts = {0, std::abs(sweep)};
    float corner[4] = {std::atan2(h.y, h.x), std::atan2(h.y, -h.x), std::atan2(-h.y, -h.x), std::atan2(-h.y, h.x)};
    for (float k : corner)
        for (int turn = -2; turn <= 2; ++turn) {
            // atan2 gives angles within one turn, so whole turns are tried to find where the
            // corner falls in the sweep, counted from start in the fill direction.
            float rel = (k + turn * 2 * kPi - start) * (fillClockwise ? -1.0f : 1.0f);
            if (rel > 0 && rel < std::abs(sweep)) cuts.push_back(rel);
        }
    std::sort(cuts.begin(), cuts.end());
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        float a0 = start + cuts[i] * (fillClockwise ? -1.0f : 1.0f);
        float a1 = start + cuts[i + 1] * (fillClockwise ? -1.0f : 1.0f);
        vec2 p0 = edge(a0), p1 = edge(a1);
        OverlayQuad tri = q;
        tri.freeform = true;
        vec2 pts[4] = {c, p0, p1, p1};
        for (int k = 0; k < 4; ++k) tri.corners[k] = pts[k], tri.cornerUvs[k] = uv(pts[k]);
        tri.min = glm::min(c, glm::min(p0, p1));
        tri.max = glm::max(c, glm::max(p0, p1));
        out.quads.push_back(tri);
    }
}

void Image::populateSliced(QuadList& out, const OverlayQuad& q, float canvasScale) const {
    const Texture2D& tex = *sprite->texture;
    vec2 texSize(tex.width(), tex.height());
    vec4 b = sprite->border;
    // Border in screen pixels (a sprite pixel is one canvas unit), shrunk when the rectangle is too small.
    vec2 size = q.max - q.min;
    vec2 lo = vec2(b.x, b.y) * canvasScale, hi = vec2(b.z, b.w) * canvasScale;
    // Each axis shrinks alone: borders of 20 + 20 in a width of 20 give 0.5, so 10 each and no
    // middle. The texture coordinates below stay unshrunk, so the whole corner is still shown.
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
            // Drops empty cells, such as the left column when that border is 0.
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
