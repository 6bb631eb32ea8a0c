// Text: UTF-8 decoding, and glyph placement that follows alignment and lands on
// whole pixels at the on-screen size.
#include "UiFixture.h"

#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace zd::test {
namespace {

TEST(Utf8, DecodesAndEditsWholeCharacters) {
    EXPECT_EQ(utf8::decode("aé€😀"), (std::vector<char32_t>{U'a', U'é', U'€', U'😀'}));
    EXPECT_EQ(utf8::decode("a\xff" "b"), (std::vector<char32_t>{U'a', 0xFFFD, U'b'}));
    EXPECT_EQ(utf8::decode("\xe2\x82"), (std::vector<char32_t>{0xFFFD, 0xFFFD})); // cut short
    std::string s = "Zoë";
    utf8::popBack(s);
    EXPECT_EQ(s, "Zo");
    EXPECT_EQ(utf8::length("grüße"), 5u);
    EXPECT_EQ(utf8::prefix("grüße", 3), "grü");
}

class TextTest : public UiFixture {
protected:
    static UiRect bounds(const QuadList& q) {
        vec2 lo(1e9f), hi(-1e9f);
        for (auto& quad : q.quads) lo = glm::min(lo, quad.min), hi = glm::max(hi, quad.max);
        return {lo, hi - lo};
    }
};

TEST_F(TextTest, AlignsInsideItsRectangleOnWholePixels) {
    Text* t = ui::createText("label", &canvas->gameObject(), vec2(0), vec2(100, 100), vec2(400, 100), "Hello", 20);
    t->alignment = TextAnchor::UpperLeft;
    UiRect left = bounds(draw(t));
    t->alignment = TextAnchor::MiddleCenter;
    QuadList centred = draw(t);
    UiRect mid = bounds(centred);
    ASSERT_EQ(centred.quads.size(), 5u);
    EXPECT_NEAR(left.min.x, 100, 3);
    EXPECT_GT(left.max().y, 190); // near the top of 100..200
    EXPECT_NEAR(mid.center().x, 300, 3);
    EXPECT_NEAR(mid.center().y, 150, 6);
    for (auto& q : centred.quads) {
        EXPECT_EQ(q.min.x, std::round(q.min.x));
        EXPECT_EQ(q.min.y, std::round(q.min.y));
    }
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheScreenSize) {
    Text* t = ui::createText("label", &canvas->gameObject(), vec2(0), vec2(0), vec2(600, 200), "H", 20);
    float small = bounds(draw(t)).size.y;
    canvas->constantScaleFactor = 2;
    float big = bounds(draw(t)).size.y;
    EXPECT_NEAR(big, small * 2, 2); // twice the pixels, not a stretched bitmap of the small one
    EXPECT_NE(draw(t).quads[0].texture, nullptr);
}

TEST_F(TextTest, WrapsAtWordsAndKeepsNewlines) {
    Text* t = ui::createText("label", &canvas->gameObject(), vec2(0), vec2(0), vec2(90, 300), "one two three\nfour", 20);
    UiRect wrapped = bounds(draw(t));
    t->wrap = false;
    UiRect two = bounds(draw(t));
    EXPECT_GT(wrapped.size.y, two.size.y * 1.5f);
    EXPECT_GT(two.size.x, 90);
}

// A label keeps its last layout between frames; a new text or a new width must still show.
TEST_F(TextTest, KeptLayoutFollowsTextAndWidth) {
    Text* t = ui::createText("speed", &canvas->gameObject(), vec2(0), vec2(0), vec2(400, 300), "one two three", 20);
    const QuadList wide = draw(t);
    EXPECT_EQ(wide.quads.size(), 11u); // the glyphs without the spaces
    t->rectTransform().sizeDelta = vec2(90, 300);
    const UiRect narrow = bounds(draw(t));
    EXPECT_GT(narrow.size.y, bounds(wide).size.y * 1.5f);
    EXPECT_LE(narrow.size.x, 90);
    t->setText("188");
    EXPECT_EQ(draw(t).quads.size(), 3u);
    t->setText("one  two"); // two spaces: the line keeps both
    const UiRect spaced = bounds(draw(t));
    t->setText("one two");
    EXPECT_GT(spaced.size.x, bounds(draw(t)).size.x);
}

} // namespace
} // namespace zd::test
