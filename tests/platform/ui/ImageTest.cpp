// Image geometry: partial fills cut both the rectangle and the picture, and sliced
// images keep their corners at the sprite's size however large the panel is.
#include "UiFixture.h"

#include "platform/ui/Sprites.h"

namespace zd::test {
namespace {

class ImageTest : public UiFixture {};

TEST_F(ImageTest, FilledCutsFromItsOrigin) {
    Image* img = box("bar", {100, 100}, {200, 20});
    img->type = ImageType::Filled;
    img->fillAmount = 0.25f;
    QuadList q = draw(img);
    ASSERT_EQ(q.quads.size(), 1u);
    EXPECT_EQ(q.quads[0].min, vec2(100, 100));
    EXPECT_EQ(q.quads[0].max, vec2(150, 120));
    EXPECT_EQ(q.quads[0].uvMax.x, 0.25f);

    img->fillOrigin = 1;
    img->fillMethod = FillMethod::Vertical;
    q = draw(img);
    EXPECT_EQ(q.quads[0].min, vec2(100, 115));
    EXPECT_EQ(q.quads[0].uvMin.y, 0.75f);

    img->fillAmount = 0;
    EXPECT_TRUE(draw(img).quads.empty());
}

TEST_F(ImageTest, RadialFillSweepsFromItsOrigin) {
    Image* img = box("gauge", {0, 0}, {200, 100}); // centre (100, 50)
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 2; // top, clockwise: a quarter is the upper-right part
    img->fillAmount = 0.25f;
    float area = 0;
    for (const OverlayQuad& q : draw(img).quads) {
        ASSERT_TRUE(q.freeform);
        vec2 a = q.corners[0], b = q.corners[1], c = q.corners[2];
        area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        for (vec2 p : {a, b, c}) {
            EXPECT_GE(p.x, 100 - 1e-3f);
            EXPECT_GE(p.y, 50 - 1e-3f);
        }
    }
    EXPECT_NEAR(area, 200 * 100 * 0.25f, 1e-1) << "the sweep covers exactly its share of the rectangle";

    img->fillAmount = 1;
    area = 0;
    for (const OverlayQuad& q : draw(img).quads) {
        vec2 a = q.corners[0], b = q.corners[1], c = q.corners[2];
        area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    EXPECT_NEAR(area, 200 * 100, 1);
}

TEST_F(ImageTest, SlicedKeepsTheCornersUnstretched) {
    Image* img = box("panel", {0, 0}, {400, 300});
    img->sprite = sprites::roundedRect(64, 64, 12); // border 13 px each side
    img->type = ImageType::Sliced;
    QuadList q = draw(img);
    ASSERT_EQ(q.quads.size(), 9u);
    EXPECT_EQ(q.quads[0].max - q.quads[0].min, vec2(13, 13)); // lower-left corner
    EXPECT_EQ(q.quads[8].max, vec2(400, 300));
    EXPECT_EQ(q.quads[4].max - q.quads[4].min, vec2(400 - 26, 300 - 26)); // stretched middle

    canvas->constantScaleFactor = 2; // corners scale with the canvas, like everything else
    EXPECT_EQ(draw(img).quads[0].max - draw(img).quads[0].min, vec2(26, 26));
}

TEST_F(ImageTest, ColourWheelPixelsAreReadable) {
    SpritePtr wheel = sprites::colorWheel(128);
    const Texture2D& t = *wheel->texture;
    vec4 right = t.getPixel(127, 64), centre = t.getPixel(64, 64), corner = t.getPixel(0, 0);
    EXPECT_GT(right.r, 0.9f); // hue 0 at +X, full saturation at the rim
    EXPECT_LT(right.g, 0.1f);
    EXPECT_GT(centre.g, 0.9f); // white in the middle
    EXPECT_EQ(corner.a, 0.0f);  // outside the disc
    vec4 top = t.getPixel(64, 127); // a quarter turn: hue 0.25, yellow-green
    EXPECT_GT(top.g, 0.9f);
    EXPECT_LT(top.b, 0.1f);
}

} // namespace
} // namespace zd::test

namespace zd::test {
namespace {

// A turned control (the steering wheel, the rev needle) is drawn turned, children and all,
// each turn about its own pivot; layout and hit tests stay unturned.
TEST_F(ImageTest, TurnedControlsAreDrawnTurnedAboutTheirPivot) {
    Image* wheel = box("wheel", {100, 100}, {200, 200}); // pivot at its lower-left corner
    box("spoke", {90, 190}, {20, 10}, &wheel->gameObject());
    wheel->transform().setLocalEulerAngles({0, 0, 90});
    engine.step();
    QuadList drawn;
    canvas->buildOverlay(drawn, Screen::size());
    ASSERT_EQ(drawn.quads.size(), 2u); // the wheel, then its spoke
    const OverlayQuad& s = drawn.quads[1];
    ASSERT_TRUE(s.freeform);
    // The spoke's lower-left corner sat 90 px right of and 190 px above the wheel's pivot;
    // a quarter turn anticlockwise takes it to 190 px left and 90 px up, and the spoke turns too.
    vec2 expected = vec2(100, 100) + vec2(-190, 90);
    EXPECT_NEAR(s.corners[1].x, expected.x, 0.01f); // its lower-right corner now points up
    EXPECT_NEAR(s.corners[1].y, expected.y + 20, 0.01f);
    EXPECT_NEAR(s.corners[0].x, expected.x, 0.01f);
    EXPECT_NEAR(s.corners[0].y, expected.y, 0.01f);

    wheel->transform().setLocalEulerAngles({0, 0, 0});
    engine.step();
    QuadList q;
    canvas->buildOverlay(q, Screen::size());
    for (auto& quad : q.quads) EXPECT_FALSE(quad.freeform); // an unturned canvas stays plain quads
}

} // namespace
} // namespace zd::test
