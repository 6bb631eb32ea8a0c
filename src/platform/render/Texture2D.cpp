/*
 * Stores pixels as rows of four bytes and converts them to and from 0..1 colours. Writes change
 * only the CPU copy; the version number moves when apply() is called. The id is taken from
 * GpuReleaseQueue on construction and handed back to it on destruction.
 */
#include "platform/render/Texture2D.h"

#include "platform/render/GpuReleaseQueue.h"

#include <algorithm>
#include <cmath>

namespace zd {
namespace {
// Clamps first, as a value outside 0..1 would wrap in a byte; 0.5 gives 127.5, which rounds to
// 128.
uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

// The buffer is sized from the clamped members, not the arguments, so even a 0 x 0 request holds
// one pixel.
Texture2D::Texture2D(int width, int height, vec4 fill)
    : _width(std::max(1, width)), _height(std::max(1, height)), _data(size_t(_width) * _height * 4),
      _id(GpuReleaseQueue::newId()) {
    for (size_t i = 0; i < _data.size(); i += 4) {
        _data[i] = toByte(fill.r);
        _data[i + 1] = toByte(fill.g);
        _data[i + 2] = toByte(fill.b);
        _data[i + 3] = toByte(fill.a);
    }
}

Texture2D::~Texture2D() { GpuReleaseQueue::release(_id); }

vec4 Texture2D::getPixel(int x, int y) const {
    x = std::clamp(x, 0, _width - 1);
    y = std::clamp(y, 0, _height - 1);
    const uint8_t* p = &_data[(size_t(y) * _width + x) * 4];
    return vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture2D::setPixel(int x, int y, vec4 c) {
    // Unlike getPixel(), a write outside the picture is dropped, so drawing past an edge does not
    // smear onto the border.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = &_data[(size_t(y) * _width + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

vec4 Texture2D::getPixelBilinear(float u, float v) const {
    // Pixel centres lie at half steps, hence the 0.5. With width 4, u = 0.5 gives fx = 1.5, so
    // columns 1 and 2 are mixed equally; at the edges getPixel() clamps the missing neighbour.
    float fx = u * _width - 0.5f, fy = v * _height - 0.5f;
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    vec4 a = glm::mix(getPixel(x0, y0), getPixel(x0 + 1, y0), tx);
    vec4 b = glm::mix(getPixel(x0, y0 + 1), getPixel(x0 + 1, y0 + 1), tx);
    return glm::mix(a, b, ty);
}

std::shared_ptr<Sprite> Sprite::fromTexture(TexturePtr tex, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(tex);
    s->name = std::move(name);
    return s;
}

} // namespace zd
