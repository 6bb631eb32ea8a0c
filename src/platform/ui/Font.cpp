/*
 * Loads a font file into memory and rasterises its characters with stb_truetype into one texture
 * per pixel size. A Font creates an atlas when a size is first requested, and the atlas draws a
 * glyph the first time it is asked for, then answers from its map. Atlases hold a raw pointer back
 * to their Font for its parsed data, so the Font must outlive their use.
 */
#include "platform/ui/Font.h"

#include "platform/core/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace zd {

struct Font::Info {
    stbtt_fontinfo info;
};

Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::error("Font {} cannot be read", path);
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->_data.assign(std::istreambuf_iterator<char>(in), {});
    f->_info = std::make_unique<Info>();
    // The empty check comes first because the offset lookup reads the bytes. stb_truetype keeps a
    // pointer into _data instead of copying it, so _data must not change afterwards.
    if (f->_data.empty() ||
        !stbtt_InitFont(&f->_info->info, f->_data.data(), stbtt_GetFontOffsetForIndex(f->_data.data(), 0))) {
        log::error("Font {} is not a TrueType font", path);
        return nullptr;
    }
    return f;
}

std::shared_ptr<Font> Font::defaultFont() {
    static std::shared_ptr<Font> font = load(kDefaultPath);
    return font;
}

GlyphAtlas& Font::atlas(int pixelSize) {
    // Sizes outside 4 to 256 share the nearest atlas: 300 gets the one for 256.
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto& slot = _atlases[pixelSize];
    if (!slot) {
        slot = std::make_unique<GlyphAtlas>();
        GlyphAtlas& a = *slot;
        a._font = this;
        a._scale = stbtt_ScaleForMappingEmToPixels(&_info->info, float(pixelSize));
        int asc, desc, gap;
        stbtt_GetFontVMetrics(&_info->info, &asc, &desc, &gap);
        a.ascent = asc * a._scale;
        a.descent = desc * a._scale;
        a.lineHeight = (asc - desc + gap) * a._scale;
        int side = pixelSize <= 24 ? 256 : pixelSize <= 64 ? 512 : 1024;
        a._texture = std::make_shared<Texture2D>(side, side, vec4(1, 1, 1, 0));
    }
    return *slot;
}

float GlyphAtlas::kerning(char32_t a, char32_t b) const {
    return stbtt_GetCodepointKernAdvance(&_font->_info->info, int(a), int(b)) * _scale;
}

const Glyph& GlyphAtlas::glyph(char32_t cp) {
    if (auto it = _glyphs.find(cp); it != _glyphs.end()) return it->second;
    const stbtt_fontinfo* info = &_font->_info->info;
    Glyph g;
    int adv, lsb;
    stbtt_GetCodepointHMetrics(info, int(cp), &adv, &lsb);
    g.advance = adv * _scale;
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(info, int(cp), _scale, _scale, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    Texture2D& tex = *_texture;
    if (w > 0 && h > 0) {
        // Starts a new row when the glyph and its one-pixel gap do not fit: in a 256 wide texture,
        // pen 240 and width 20 give 261.
        if (_penX + w + 1 > tex.width()) {
            _penX = 1;
            _penY += _rowHeight + 1;
            _rowHeight = 0;
        }
        if (_penY + h + 1 > tex.height()) {
            log::warning("Glyph atlas full; character U+{:04X} not drawn", uint32_t(cp));
            // Cached without a size but with its advance, so the text keeps its spacing and the
            // warning comes once per character.
            return _glyphs[cp] = g;
        }
        std::vector<unsigned char> bitmap(size_t(w) * h);
        stbtt_MakeCodepointBitmap(info, bitmap.data(), w, h, w, _scale, _scale, int(cp));
        // stb draws top row first; the texture keeps row 0 at the bottom.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &tex.data()[(size_t(_penY + (h - 1 - y)) * tex.width() + size_t(_penX + x)) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = bitmap[size_t(y) * w + x];
            }
        tex.apply();
        vec2 texSize(tex.width(), tex.height());
        g.uvMin = vec2(_penX, _penY) / texSize;
        g.uvMax = vec2(_penX + w, _penY + h) / texSize;
        g.size = vec2(w, h);
        // stb measures y downwards: a glyph reaching 3 pixels below the baseline has y1 = 3, hence
        // offset -3.
        g.offset = vec2(x0, -y1);
        _penX += w + 1;
        _rowHeight = std::max(_rowHeight, h);
    }
    return _glyphs[cp] = g;
}

} // namespace zd
