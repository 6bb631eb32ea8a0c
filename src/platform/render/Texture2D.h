// A picture with readable pixels (RGBA, 8 bits each, row 0 at the bottom), made in
// code: icons, the colour wheel, glyph atlases. Renderers upload it after apply().
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

class Texture2D {
public:
    Texture2D(int width, int height, vec4 fill = vec4(0));
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    /// Colour at (x, y), 0..1 per channel; coordinates are clamped to the picture.
    vec4 getPixel(int x, int y) const;
    void setPixel(int x, int y, vec4 c);
    /// Bilinear read at texture coordinates 0..1.
    vec4 getPixelBilinear(float u, float v) const;
    /// Marks the pixels as changed so renderers upload them again.
    void apply() { ++_version; }
    bool smooth = true; ///< linear filtering; false for pixel art

    const std::vector<uint8_t>& data() const { return _data; }
    std::vector<uint8_t>& data() { return _data; }
    uint64_t id() const { return _id; }
    uint32_t version() const { return _version; }

private:
    int _width;
    int _height;
    std::vector<uint8_t> _data;
    uint64_t _id;
    uint32_t _version = 1;
};

using TexturePtr = std::shared_ptr<Texture2D>;

/// A region of a texture shown by UI images; the whole texture by default.
struct Sprite {
    TexturePtr texture;
    vec4 uvRect{0, 0, 1, 1}; ///< x, y, width, height in texture coordinates
    vec4 border{0}; ///< left, bottom, right, top in texture pixels: kept unstretched by sliced images
    std::string name;

    static std::shared_ptr<Sprite> fromTexture(TexturePtr tex, std::string name = {});
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace zd
