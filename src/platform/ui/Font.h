// A TrueType face (DejaVu Sans by default) with glyph atlases rasterised at the
// exact pixel sizes the texts are shown at, so text stays crisp at any scale.
#pragma once

#include "platform/render/Texture2D.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zd {

struct Glyph {
    vec2 uvMin{0}, uvMax{0};
    vec2 size{0};    ///< bitmap pixels
    vec2 offset{0};  ///< from the pen on the baseline to the bitmap's lower-left corner, y up
    float advance = 0;
};

/// Glyphs of one pixel size packed into one texture, filled on demand.
class GlyphAtlas {
public:
    const Glyph& glyph(char32_t cp);
    float ascent = 0, descent = 0, lineHeight = 0; ///< pixels; descent is negative
    float kerning(char32_t a, char32_t b) const;
    const TexturePtr& texture() const { return _texture; }

private:
    friend class Font;
    class Font* _font = nullptr;
    float _scale = 1;
    TexturePtr _texture;
    int _penX = 1, _penY = 1, _rowHeight = 0;
    std::unordered_map<char32_t, Glyph> _glyphs;
};

class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ~Font();
    /// Null (with a logged error) when the file cannot be read or is not a font.
    static std::shared_ptr<Font> load(const std::string& path);
    /// DejaVu Sans, loaded once.
    static std::shared_ptr<Font> defaultFont();

    /// The atlas for text whose em is `pixelSize` pixels.
    GlyphAtlas& atlas(int pixelSize);

private:
    friend class GlyphAtlas;
    Font() = default;
    std::vector<unsigned char> _data;
    struct Info;
    std::unique_ptr<Info> _info;
    std::unordered_map<int, std::unique_ptr<GlyphAtlas>> _atlases;
};

} // namespace zd
