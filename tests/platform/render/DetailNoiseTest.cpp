// The tiling noise behind the surface patterns: it must wrap without a seam, use its
// whole range, and carry four different bands.
#include "platform/render/DetailNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace zd {
namespace {

TEST(DetailNoise, WrapsWithoutASeamAndFillsItsRange) {
    constexpr int n = 64;
    const auto px = makeDetailNoise(n);
    ASSERT_EQ(px.size(), size_t(n * n * 4));
    auto at = [&](int x, int y, int c) { return int(px[(size_t((y + n) % n) * n + size_t((x + n) % n)) * 4 + size_t(c)]); };
    for (int c = 0; c < 4; ++c) {
        int lo = 255, hi = 0;
        double inner = 0, seam = 0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                lo = std::min(lo, at(x, y, c));
                hi = std::max(hi, at(x, y, c));
            }
            // Step across the wrap compared with a step inside the picture.
            seam += std::abs(at(0, y, c) - at(n - 1, y, c)) + std::abs(at(y, 0, c) - at(y, n - 1, c));
            inner += std::abs(at(n / 2, y, c) - at(n / 2 - 1, y, c)) + std::abs(at(y, n / 2, c) - at(y, n / 2 - 1, c));
        }
        EXPECT_EQ(lo, 0) << "channel " << c;
        EXPECT_EQ(hi, 255) << "channel " << c;
        EXPECT_LT(seam, inner * 2 + n) << "channel " << c << " has a seam";
    }
    int same = 0;
    for (size_t i = 0; i < px.size(); i += 4) same += px[i] == px[i + 1];
    EXPECT_LT(same, n * n / 8) << "the bands are copies of each other";
}

TEST(DetailNoise, SameSeedSamePicture) {
    EXPECT_EQ(makeDetailNoise(32, 3), makeDetailNoise(32, 3));
    EXPECT_NE(makeDetailNoise(32, 3), makeDetailNoise(32, 4));
}

} // namespace
} // namespace zd
