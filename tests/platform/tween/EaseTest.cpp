#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

class EaseCurves : public ::testing::TestWithParam<Ease> {};

TEST_P(EaseCurves, StartAtZeroEndAtOneAndStayContinuous) {
    const Ease e = GetParam();
    EXPECT_EQ(applyEase(e, 0), 0.0f);
    EXPECT_EQ(applyEase(e, 1), 1.0f);
    EXPECT_EQ(applyEase(e, -0.5f), 0.0f);
    EXPECT_EQ(applyEase(e, 1.5f), 1.0f);
    // No jumps: neighbouring samples stay close (the elastic curve is the steepest).
    float prev = 0;
    for (int i = 1; i <= 1000; ++i) {
        const float v = applyEase(e, i / 1000.0f);
        EXPECT_LT(std::abs(v - prev), 0.05f) << "at " << i / 1000.0f;
        prev = v;
    }
}

INSTANTIATE_TEST_SUITE_P(All, EaseCurves,
                         ::testing::Values(Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                                           Ease::OutCubic, Ease::InOutCubic, Ease::InSine, Ease::OutSine,
                                           Ease::InOutSine, Ease::InBack, Ease::OutBack, Ease::InOutBack,
                                           Ease::OutBounce, Ease::OutElastic));

TEST(EaseShapes, InIsSlowFirstOutIsFastFirstBackOvershoots) {
    EXPECT_FLOAT_EQ(applyEase(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(applyEase(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(applyEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(applyEase(Ease::InOutQuad, 0.5f), 0.5f);
    EXPECT_GT(applyEase(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(applyEase(Ease::InBack, 0.2f), 0.0f);
}

} // namespace
} // namespace zd
