/*
 * Computes pictures pixel by pixel instead of loading them. The white shapes supply a function
 * giving how far a pixel centre lies inside the outline, plus 0.5; coverage clamps that to 0..1 as
 * alpha, so edges fade over about one pixel. The colour wheel writes its own pixels because it
 * needs colours as well. A new texture is drawn on each call, so callers that reuse a picture must
 * keep it.
 */
#include "platform/ui/Sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace zd::sprites {
namespace {

constexpr float kPi = 3.14159265358979f;

// Fills a white texture whose alpha is the coverage `alpha(x, y)` at pixel centres.
SpritePtr coverage(int w, int h, const std::function<float(float, float)>& alpha, std::string name) {
    auto tex = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tex->setPixel(x, y, vec4(1, 1, 1, std::clamp(alpha(x + 0.5f, y + 0.5f), 0.0f, 1.0f)));
    tex->apply();
    return Sprite::fromTexture(tex, std::move(name));
}

// Projects p on the line and limits t to 0..1, so beyond either end the distance is to that end
// point. a and b must differ, or the division is by zero.
float segmentDistance(vec2 p, vec2 a, vec2 b) {
    vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

} // namespace

vec3 hsvToRgb(vec3 hsv) {
    float h = hsv.x * 6.0f, s = hsv.y, v = hsv.z;
    // c is the spread between the strongest and weakest channel, and m lifts all three to reach v.
    // Hue 0.5 at full s and v gives h = 3 and x = 1, hence (0, 1, 1).
    float c = v * s, x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1)), m = v - c;
    vec3 rgb = h < 1 ? vec3(c, x, 0) : h < 2 ? vec3(x, c, 0) : h < 3 ? vec3(0, c, x)
             : h < 4 ? vec3(0, x, c) : h < 5 ? vec3(x, 0, c) : vec3(c, 0, x);
    return rgb + vec3(m);
}

SpritePtr roundedRect(int width, int height, int radius) {
    float r = float(std::min({radius, width / 2, height / 2}));
    auto s = coverage(width, height, [=](float x, float y) {
        vec2 q = glm::abs(vec2(x, y) - vec2(width, height) * 0.5f) - (vec2(width, height) * 0.5f - vec2(r));
        // Signed distance to the outline, negative inside. At the middle of a 64x64 shape with r =
        // 12, q is (-20, -20), so d = -32.
        float d = glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
        return 0.5f - d;
    }, "RoundedRect");
    s->border = vec4(r + 1);
    return s;
}

SpritePtr circle(int diameter) {
    float r = diameter * 0.5f;
    return coverage(diameter, diameter, [=](float x, float y) { return r - glm::length(vec2(x, y) - vec2(r)) + 0.5f; },
                    "Circle");
}

SpritePtr ring(int diameter, int thickness) {
    float r = diameter * 0.5f;
    return coverage(diameter, diameter, [=](float x, float y) {
        float d = glm::length(vec2(x, y) - vec2(r));
        return std::min(r - d, d - (r - float(thickness))) + 0.5f;
    }, "Ring");
}

SpritePtr checkmark(int size) {
    float s = float(size), w = s * 0.09f;
    vec2 a(s * 0.18f, s * 0.52f), b(s * 0.42f, s * 0.26f), c(s * 0.84f, s * 0.76f);
    return coverage(size, size, [=](float x, float y) {
        vec2 p(x, y);
        return w - std::min(segmentDistance(p, a, b), segmentDistance(p, b, c)) + 0.5f;
    }, "Checkmark");
}

SpritePtr arrow(int size) {
    float s = float(size);
    return coverage(size, size, [=](float x, float y) {
        // inside the triangle (0.2s, 0.15s) (0.2s, 0.85s) (0.85s, 0.5s): distance to its edges
        vec2 p(x, y), v[3] = {{0.2f * s, 0.15f * s}, {0.85f * s, 0.5f * s}, {0.2f * s, 0.85f * s}};
        float d = 1e9f;
        for (int i = 0; i < 3; ++i) {
            vec2 e = v[(i + 1) % 3] - v[i];
            // The vertices run counter-clockwise, so this left-hand normal points inwards and the
            // smallest of the three distances is positive just inside. Reversing their order would
            // break that.
            vec2 n = glm::normalize(vec2(-e.y, e.x));
            d = std::min(d, glm::dot(p - v[i], n));
        }
        return d + 0.5f;
    }, "Arrow");
}

SpritePtr colorWheel(int diameter) {
    auto tex = std::make_shared<Texture2D>(diameter, diameter);
    float r = diameter * 0.5f;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            vec2 d = vec2(x + 0.5f, y + 0.5f) - vec2(r);
            float dist = glm::length(d);
            // atan2 gives -pi..pi, hence -0.5..0.5 here; negative results move up by one turn, so
            // -0.25 becomes 0.75.
            float hue = std::atan2(d.y, d.x) / (2 * kPi);
            if (hue < 0) hue += 1;
            vec3 rgb = hsvToRgb(vec3(hue, std::min(dist / r, 1.0f), 1));
            tex->setPixel(x, y, vec4(rgb, std::clamp(r - dist + 0.5f, 0.0f, 1.0f)));
        }
    tex->apply();
    return Sprite::fromTexture(tex, "ColorWheel");
}

} // namespace zd::sprites
