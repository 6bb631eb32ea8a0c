// Layout maths: anchors, pivot, anchored position and size delta inside a parent,
// the canvas scale factor, and the Transform kept in step with the rectangle.
#include "UiFixture.h"

namespace zd::test {
namespace {

// One child layout and where it should land. The expected values are screen pixels, which equal
// canvas units here because the fixture's canvas keeps a scale factor of 1.
struct RectCase {
    // Also the suffix of the generated test's name, so gtest needs it unique within the suite and
    // free of spaces.
    const char* name;
    vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    vec2 expectMin, expectSize;
};

class RectLayout : public UiFixture, public ::testing::WithParamInterface<RectCase> {};

// The parent panel covers (100, 50) to (500, 350) on screen.
TEST_P(RectLayout, PlacesTheRectangleInItsParent) {
    const RectCase& c = GetParam();
    GameObject* panel = ui::createObject("panel", &canvas->gameObject(), vec2(0), vec2(100, 50), vec2(400, 300));
    // The zeros are placeholders: the anchors, pivot, position and size delta are overwritten from
    // the case before the rectangle is read.
    GameObject* child = ui::createObject("child", panel, vec2(0), vec2(0), vec2(0));
    RectTransform& rt = RectTransform::of(*child);
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.sizeDelta;
    UiRect r = rt.screenRect();
    EXPECT_NEAR(r.min.x, c.expectMin.x, 1e-3);
    EXPECT_NEAR(r.min.y, c.expectMin.y, 1e-3);
    EXPECT_NEAR(r.size.x, c.expectSize.x, 1e-3);
    EXPECT_NEAR(r.size.y, c.expectSize.y, 1e-3);
    // The Transform's world position is the pivot on screen.
    vec2 pivotOnScreen = r.min + c.pivot * r.size;
    EXPECT_NEAR(child->transform().position().x, pivotOnScreen.x, 1e-3);
    EXPECT_NEAR(child->transform().position().y, pivotOnScreen.y, 1e-3);
}

// The size is the anchor span times the parent's size, plus the size delta; the pivot lands at the
// anchor point plus the anchored position. StretchWithMargin: 400 - 20 by 300 - 20 gives 380 by
// 280 centred on (300, 200), so the minimum is (110, 60). TopBar: both anchors lie on the parent's
// top edge at y 350, the pivot is 5 below at 345, and a height of 30 puts the minimum at 315.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    ::testing::Values(
        RectCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 175}, {100, 50}},
        RectCase{"LowerLeft", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {110, 70}, {30, 40}},
        RectCase{"UpperRightInset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {440, 290}, {50, 50}},
        RectCase{"StretchWithMargin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 60}, {380, 280}},
        RectCase{"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {100, 315}, {400, 30}},
        RectCase{"MiddleHalf", {0.25f, 0}, {0.75f, 1}, {0, 0}, {0, 0}, {0, 0}, {200, 50}, {200, 300}},
        RectCase{"LeftPivotOffset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {20, 0}, {60, 20}, {320, 190}, {60, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

// A screen size and canvas mode with the factor they should give. A match of 0 follows the width
// ratio alone, 1 the height ratio alone.
struct ScaleCase {
    const char* name;
    int width, height;
    CanvasScaleMode mode;
    float match;
    float expect;
};

class CanvasScale : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, ScaleFactorFollowsTheScreen) {
    const ScaleCase& c = GetParam();
    Screen::setSize(c.width, c.height);
    canvas->scaleMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    // Set for every case, so the ScaleWithScreenSize rows also prove that this value is ignored in
    // that mode.
    canvas->constantScaleFactor = 1.5f;
    EXPECT_NEAR(canvas->scaleFactor(), c.expect, 1e-4);
}

// At 1280x1440 the width ratio is 1 and the height ratio 2. Halfway expects the square root of 2,
// a geometric blend; a plain average would give 1.5. In Double both ratios are 2, so the match of
// 0.3 makes no difference.
INSTANTIATE_TEST_SUITE_P(
    Modes, CanvasScale,
    ::testing::Values(ScaleCase{"Reference", 1280, 720, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1},
                      ScaleCase{"Double", 2560, 1440, CanvasScaleMode::ScaleWithScreenSize, 0.3f, 2},
                      ScaleCase{"TallMatchWidth", 1280, 1440, CanvasScaleMode::ScaleWithScreenSize, 0, 1},
                      ScaleCase{"TallMatchHeight", 1280, 1440, CanvasScaleMode::ScaleWithScreenSize, 1, 2},
                      ScaleCase{"TallHalfway", 1280, 1440, CanvasScaleMode::ScaleWithScreenSize, 0.5f, 1.41421f},
                      ScaleCase{"Constant", 640, 480, CanvasScaleMode::ConstantPixelSize, 0.5f, 1.5f}),
    [](const auto& info) { return std::string(info.param.name); });

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, CanvasUnitsScaleToPixels) {
    Screen::setSize(2560, 1440);
    canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    GameObject* obj = ui::createObject("o", &canvas->gameObject(), vec2(0), vec2(10, 10), vec2(100, 50));
    UiRect r = RectTransform::of(*obj).screenRect();
    EXPECT_EQ(r.min, vec2(20, 20));
    EXPECT_EQ(r.size, vec2(200, 100));
    // The canvas reports its own size in units, not pixels: 2560 / 2 by 1440 / 2.
    EXPECT_EQ(RectTransform::of(canvas->gameObject()).size(), vec2(1280, 720));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheRectangle) {
    GameObject* obj = ui::createObject("pointer", &canvas->gameObject(), vec2(0.5f), vec2(0), vec2(20, 20));
    RectTransform& rt = RectTransform::of(*obj);
    EXPECT_EQ(rt.screenRect().center(), vec2(640, 360));
    obj->transform().setPosition(vec3(700, 300, 0)); // as game code moves a marker to a finger
    EXPECT_EQ(rt.screenRect().center(), vec2(700, 300));
    // The anchor is the screen's centre, so the move is written back as an offset from it: 700 -
    // 640 and 300 - 360.
    EXPECT_EQ(rt.anchoredPosition, vec2(60, -60));
    rt.setScreenPosition({100, 100});
    EXPECT_EQ(rt.screenRect().center(), vec2(100, 100));
}

TEST_F(RectTransformTest, LocalScaleGrowsAroundThePivot) {
    GameObject* obj = ui::createObject("held", &canvas->gameObject(), vec2(0), vec2(100, 100), vec2(50, 50));
    obj->transform().setLocalScale(vec3(2, 2, 1));
    UiRect r = RectTransform::of(*obj).screenRect();
    EXPECT_EQ(r.min, vec2(100, 100)); // pivot at the lower-left corner stays put
    // The scale shows in the screen rectangle, 50 * 2 on each axis, while the size delta is left
    // as it was.
    EXPECT_EQ(r.size, vec2(100, 100));
}

} // namespace
} // namespace zd::test
