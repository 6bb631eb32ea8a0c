/*
 * Paints the count-down pictures pixel by pixel and registers them, with their beeps, under
 * resource paths. A step name becomes a string of glyphs, each glyph a list of segment letters,
 * and the distance to the nearest segment decides a pixel's colour and alpha. The resource store
 * receives small maker functions rather than finished assets.
 */
#include "content/game/CounterPictures.h"

#include "platform/audio/Synth.h"
#include "platform/core/ResourceStore.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ZantorGames {

using zd::vec2;
using zd::vec3;
using zd::vec4;

namespace {

// Segments of a seven-segment cell on a 1 x 2 box: a top, b top right, c bottom right,
// d bottom, e bottom left, f top left, g middle; h is the short bar inside a "G".
struct Segment {
    vec2 a, b;
};
// The order must follow the letters, since the painter finds a segment by its letter minus 'a':
// 'a' is entry 0 and 'h' entry 7.
constexpr std::array<Segment, 8> kSegments = {{{{0.15f, 1.85f}, {0.85f, 1.85f}},
                                               {{0.9f, 1.8f}, {0.9f, 1.05f}},
                                               {{0.9f, 0.95f}, {0.9f, 0.2f}},
                                               {{0.15f, 0.15f}, {0.85f, 0.15f}},
                                               {{0.1f, 0.95f}, {0.1f, 0.2f}},
                                               {{0.1f, 1.8f}, {0.1f, 1.05f}},
                                               {{0.15f, 1.0f}, {0.85f, 1.0f}},
                                               {{0.5f, 1.0f}, {0.85f, 1.0f}}}};

// Lists the lit segments of a glyph. An unknown character gives an empty list, so its cell stays
// blank.
const char* segmentsOf(char c) {
    switch (c) {
    case '1': return "bc";
    case '2': return "abged";
    case '3': return "abgcd";
    case 'G': return "afedch";
    case 'O': return "abcdef";
    default: return "";
    }
}

// Projects p onto the segment's line and clamps to its ends, which rounds the bar's tips. For p =
// (0.95, 1.85) and the top bar, t is about 1.14, clamped to 1, and the distance is 0.1. A segment
// of zero length would divide by zero.
float segmentDistance(vec2 p, const Segment& s) {
    const vec2 ab = s.b - s.a;
    const float t = std::clamp(glm::dot(p - s.a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (s.a + ab * t));
}

} // namespace

zd::SpritePtr paintCounterPicture(const std::string& step, int size) {
    std::string glyphs = step == "Go" ? "GO" : step;
    if (glyphs != "1" && glyphs != "2" && glyphs != "3" && glyphs != "GO") return nullptr;
    const vec4 fillColor = glyphs == "GO" ? vec4(0.35f, 0.95f, 0.4f, 1) : vec4(1.0f, 0.6f, 0.15f, 1);
    auto tex = std::make_shared<zd::Texture2D>(size, size, vec4(0));
    const int n = int(glyphs.size());
    // Cells of 1 x 2 units side by side with a gap, fitted into the square.
    const float cellW = 1.0f, gap = 0.35f;
    const float totalW = float(n) * cellW + float(n - 1) * gap;
    // Fits the larger of width and height into 80% of the square. At size 256 a digit is bound by
    // its height, 204.8 / 2 = 102.4 px per unit; "GO" is 2.35 units wide and gets about 87.
    const float scale = float(size) * 0.8f / std::max(totalW, 2.0f);
    const vec2 origin(0.5f * (float(size) - totalW * scale), 0.5f * (float(size) - 2.0f * scale));
    const float half = 0.11f, outline = 0.05f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at the pixel's centre, converted from pixels to cell units.
            const vec2 p = (vec2(float(x) + 0.5f, float(y) + 0.5f) - origin) / scale;
            float d = 1e9f;
            for (int i = 0; i < n; ++i) {
                const vec2 local = p - vec2(float(i) * (cellW + gap), 0);
                for (const char* s = segmentsOf(glyphs[size_t(i)]); *s; ++s)
                    d = std::min(d, segmentDistance(local, kSegments[size_t(*s - 'a')]));
            }
            // One pixel in cell units. Dividing by it and adding 0.5 makes each border a ramp one
            // pixel wide, with half coverage exactly on the line.
            const float px = 1.0f / scale;
            const float body = std::clamp((half - d) / px + 0.5f, 0.0f, 1.0f);
            const float edge = std::clamp((half + outline - d) / px + 0.5f, 0.0f, 1.0f);
            // Outside the outline the pixel keeps the transparent value the texture was created
            // with.
            if (edge <= 0) continue;
            const vec4 c = glm::mix(vec4(0.05f, 0.05f, 0.06f, 1), fillColor, body);
            tex->setPixel(x, y, vec4(vec3(c), edge));
        }
    tex->apply();
    return zd::Sprite::fromTexture(std::move(tex), "Counter" + step);
}

void registerCounterPictures(zd::ResourceStore& resources) {
    for (const char* step : {"3", "2", "1", "Go"}) {
        const std::string name = step;
        // The name is captured by value, so the maker does not depend on the loop's variable when
        // it runs.
        resources.registerAsset<zd::Sprite>("UI/Counter/" + name, [name] { return paintCounterPicture(name); });
        const bool go = name == "Go";
        // The three digits have separate paths but the same beep; "Go" has its own path and sound.
        resources.registerAsset<zd::AudioClip>(go ? "Sounds/Counter/Go" : "Sounds/Counter/Beep" + name,
                                               [go] { return go ? zd::synth::beepGo() : zd::synth::beep(); });
    }
}

} // namespace ZantorGames
