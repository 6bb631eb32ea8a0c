/*
 * Lays out a UTF-8 string into lines and emits one textured quad per visible glyph. populate picks
 * a glyph atlas for the size on screen, takes the lines from layout, positions the block by
 * alignment and walks a pen along each line; preferredWidth uses the same layout without wrapping.
 * Line ranges index _chars, so the two belong together and are replaced by the next layout call
 * with other input. Layout works in pixels, and y grows upwards.
 */
#include "platform/ui/Text.h"

#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Utf8.h"

#include <cmath>

namespace zd {
namespace {

float lineWidth(GlyphAtlas& atlas, const std::u32string& s, size_t begin, size_t end) {
    float w = 0;
    for (size_t i = begin; i < end; ++i) {
        w += atlas.glyph(s[i]).advance;
        if (i + 1 < end) w += atlas.kerning(s[i], s[i + 1]);
    }
    return w;
}

} // namespace

float Text::pixelScale() const {
    Canvas* c = const_cast<Text*>(this)->rectTransform().canvas();
    return c ? c->scaleFactor() : 1.0f;
}

const std::vector<Text::Line>& Text::layout(GlyphAtlas& atlas, float maxWidth) {
    if (!wrap) maxWidth = 0;
    // The first call misses because _laidAtlas starts null. lineSpacing and alignment are not part
    // of the key, since populate applies them afterwards.
    if (&atlas == _laidAtlas && maxWidth == _laidWidth && text == _laidText) return _lines;
    _laidAtlas = &atlas;
    _laidWidth = maxWidth;
    _laidText = text;
    _lines.clear();
    utf8::decode(text, _chars);
    const std::u32string& all = _chars;
    auto line = [&](size_t begin, size_t end) {
        _lines.push_back({uint32_t(begin), uint32_t(end), lineWidth(atlas, all, begin, end)});
    };
    size_t start = 0;
    // The <= gives empty text one empty line, which the caret needs, and a trailing newline an
    // extra one.
    while (start <= all.size()) {
        size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) end = all.size();
        if (maxWidth <= 0) {
            line(start, end);
        } else {
            // Greedy word wrap: a word that alone is too wide stays on its own line. The line so
            // far plus the next word is the text between them, spaces included.
            size_t lineBegin = start, lineEnd = start;
            size_t i = start;
            while (i <= end) {
                size_t sp = all.find(U' ', i);
                if (sp == std::u32string::npos || sp > end) sp = end;
                // Nothing is on the line yet, so the word is taken unmeasured. With room for "aa
                // bb", the text "aa bb cc" gives the ranges 0..5 and 6..8; the space at 5 belongs
                // to neither.
                if (lineEnd == lineBegin) {
                    lineBegin = i;
                    lineEnd = sp;
                } else if (lineWidth(atlas, all, lineBegin, sp) > maxWidth) {
                    line(lineBegin, lineEnd);
                    lineBegin = i;
                    lineEnd = sp;
                } else {
                    lineEnd = sp;
                }
                i = sp + 1;
            }
            line(lineBegin, lineEnd);
        }
        start = end + 1;
    }
    return _lines;
}

float Text::preferredWidth() {
    auto f = font ? font : Font::defaultFont();
    if (!f) return 0;
    float scale = pixelScale();
    GlyphAtlas& atlas = f->atlas(int(std::lround(fontSize * scale)));
    float w = 0;
    for (const Line& l : layout(atlas, 0)) w = std::max(w, l.width);
    // Back from pixels to canvas units: at scale 2, a 100-pixel line is 50 units.
    return w / scale;
}

void Text::populate(QuadList& out, float canvasScale) {
    if (text.empty() && !showCaret) return;
    auto f = font ? font : Font::defaultFont();
    if (!f) return;
    UiRect r = rectTransform().screenRect();
    // Takes the canvas scale out of the total so that px counts it once: font size 14, canvas
    // scale 2 and total 3 give 1.5 and px = 42.
    float objectScale = std::abs(transform().lossyScale().y) / std::max(canvasScale, 1e-6f);
    int px = int(std::lround(fontSize * canvasScale * objectScale));
    if (px < 1) return;
    GlyphAtlas& atlas = f->atlas(px);
    const std::vector<Line>& lines = layout(atlas, r.size.x);
    float lineH = atlas.lineHeight * lineSpacing;
    float blockH = lineH * float(lines.size() - 1) + (atlas.ascent - atlas.descent);
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so col 2 and
    // row 1.
    int col = int(alignment) % 3, row = int(alignment) / 3;
    float top = row == 0 ? r.max().y : row == 1 ? r.center().y + blockH * 0.5f : r.min.y + blockH;
    float baseline = std::round(top - atlas.ascent);
    vec4 c = drawColor();
    for (const Line& line : lines) {
        float x = col == 0 ? r.min.x : col == 1 ? r.center().x - line.width * 0.5f : r.max().x - line.width;
        x = std::round(x);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = atlas.glyph(_chars[i]);
            if (g.size.x > 0) {
                OverlayQuad q;
                q.min = vec2(std::round(x + g.offset.x), baseline + g.offset.y);
                q.max = q.min + g.size;
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                q.color = c;
                q.texture = atlas.texture().get();
                out.quads.push_back(q);
            }
            x += g.advance;
            if (i + 1 < line.end) x += atlas.kerning(_chars[i], _chars[i + 1]);
        }
        // The caret quad sets no texture; its width grows with the text size, 2 pixels at px = 28.
        if (showCaret && &line == &lines.back()) {
            OverlayQuad q;
            q.min = vec2(std::round(x + 1), baseline + std::round(atlas.descent));
            q.max = q.min + vec2(std::max(1.0f, std::round(px / 14.0f)), std::round(atlas.ascent - atlas.descent));
            q.color = c;
            out.quads.push_back(q);
        }
        // Rounding the step keeps later baselines on whole pixels like the first.
        baseline -= std::round(lineH);
    }
}

} // namespace zd
