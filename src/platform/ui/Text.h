// A label: UTF-8 text in DejaVu Sans at a size in canvas units, aligned in its
// rectangle, wrapped at word boundaries when asked. Glyphs are rasterised at the
// size they take on screen and placed on whole pixels.
#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace zd {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 14;    ///< canvas units (the em)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       ///< break lines that are wider than the rectangle
    float lineSpacing = 1;
    std::shared_ptr<Font> font; ///< null: DejaVu Sans
    bool showCaret = false; ///< a text cursor after the last character (text fields)

    void setText(std::string t) { text = std::move(t); }
    /// Width of the widest line in canvas units at the current canvas scale, unwrapped.
    float preferredWidth();
    void populate(QuadList& out, float canvasScale) override;

private:
    struct Line {
        uint32_t begin = 0, end = 0; ///< code points of `_chars`
        float width = 0;
    };
    /// The lines of `text`, laid out again only when the text, atlas or width changed.
    const std::vector<Line>& layout(GlyphAtlas& atlas, float maxWidth);
    float pixelScale() const;

    // The last layout, kept with what it was made from: labels are drawn every frame.
    std::u32string _chars;
    std::vector<Line> _lines;
    std::string _laidText;
    const GlyphAtlas* _laidAtlas = nullptr;
    float _laidWidth = -1;
};

} // namespace zd
