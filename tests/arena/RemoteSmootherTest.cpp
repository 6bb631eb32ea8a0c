// A remote car followed through a link with 100 ms of latency, jitter and 5 % loss:
// the copy must not jump (each frame it moves about as far as the real car did) and
// must stay close behind the real car.
#include "arena/RemoteSmoother.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace ZantorGames {
namespace {

struct Pose {
    zd::vec3 position;
    zd::quat rotation;
    zd::vec3 velocity;
};

struct Path {
    const char* name;
    float speed;  ///< m/s
    float radius; ///< 0: straight
    Pose at(double t) const {
        if (radius == 0) return {zd::vec3(0, 0, speed * float(t)), zd::quat(1, 0, 0, 0), zd::vec3(0, 0, speed)};
        const float a = speed * float(t) / radius;
        const zd::vec3 p(radius * std::sin(a), 0, radius * std::cos(a));
        const zd::vec3 v(speed * std::cos(a), 0, -speed * std::sin(a));
        return {p, glm::angleAxis(a + 1.5707963f, zd::vec3(0, 1, 0)), v};
    }
};

struct Packet {
    double arrives;
    double stamped; ///< the relay's clock, half-way along the link
    Pose pose;
};

struct Follow {
    float worstJump = 0;   ///< m per frame beyond what the real car moved
    float worstError = 0;  ///< m from where the real car was
};

/// 20 updates a second over 100 ms (±15 ms) with `loss` of them lost and one outage
/// from `outageAt` for `outageFor`; the copy steps at 60 frames a second for `seconds`.
Follow follow(const Path& path, float loss, double outageAt, double outageFor, double seconds) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-0.015, 0.015), coin(0, 1);
    std::vector<Packet> inFlight;
    for (double t = 0; t < seconds; t += 0.05) {
        if (coin(random) < loss || (t >= outageAt && t < outageAt + outageFor)) continue;
        inFlight.push_back({t + 0.1 + jitter(random), t + 0.05, path.at(t)});
    }
    std::sort(inFlight.begin(), inFlight.end(), [](const Packet& a, const Packet& b) { return a.arrives < b.arrives; });

    RemoteSmoother copy;
    Follow out;
    const float dt = 1.0f / 60;
    std::size_t next = 0;
    zd::vec3 last(0);
    for (int frame = 0; frame * dt < seconds; ++frame) {
        const double now = frame * dt;
        while (next < inFlight.size() && inFlight[next].arrives <= now) {
            const Packet& p = inFlight[next++];
            copy.receive(p.pose.position, p.pose.rotation, p.pose.velocity, p.stamped);
        }
        copy.step(now, dt);
        if (now > 1.0) {
            const zd::vec3 moved = copy.position() - last;
            const zd::vec3 realMoved = path.at(now).position - path.at(now - dt).position;
            out.worstJump = std::max(out.worstJump, glm::length(moved - realMoved));
            out.worstError = std::max(out.worstError, glm::length(copy.position() - path.at(now).position));
        }
        last = copy.position();
    }
    return out;
}

TEST(RemoteSmoother, FollowsThroughLatencyAndLossWithoutJumps) {
    const Path paths[] = {
        {"straight at 90 km/h", 25, 0},
        {"wide turn at 90 km/h", 25, 60},
        {"tight turn at 50 km/h", 14, 15},
    };
    int checked = 0;
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        const Follow f = follow(path, 0.05f, 1e9, 0, 20);
        // 2 cm a frame is 1.2 m/s of sideways slip for one frame: not visible at these speeds.
        EXPECT_LT(f.worstJump, 0.02f);
        // Behind by about the 50 ms the stamp does not see, and the blend around turns.
        EXPECT_LT(f.worstError, 0.12f * path.speed);
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}

TEST(RemoteSmoother, AnOutageStretchesThePredictionAndTheCopyRejoinsSmoothly) {
    const Path turn{"turn", 20, 40};
    const Follow f = follow(turn, 0.05f, 5.0, 0.4, 12);
    EXPECT_LT(f.worstJump, 0.1f) << "after 0.4 s without news the copy eases back";
    EXPECT_LT(f.worstError, 3.0f);
}

TEST(RemoteSmoother, AQuietSenderStopsAndAFarOneIsPlacedAtOnce) {
    RemoteSmoother copy;
    copy.receive(zd::vec3(0), zd::quat(1, 0, 0, 0), zd::vec3(10, 0, 0), 0);
    for (int i = 0; i < 300; ++i) copy.step(i / 60.0, 1.0f / 60);
    EXPECT_NEAR(copy.position().x, 10 * RemoteSmoother::kMaxPrediction, 0.5f)
        << "the prediction is carried forward for a second, not for ever";

    copy.hold();
    const zd::vec3 held = copy.position();
    for (int i = 300; i < 360; ++i) copy.step(i / 60.0, 1.0f / 60);
    EXPECT_LT(glm::length(copy.position() - held), 10.5f);
    EXPECT_EQ(copy.velocity(), zd::vec3(0));

    copy.receive(zd::vec3(200, 0, 0), zd::quat(1, 0, 0, 0), zd::vec3(0), 7);
    copy.step(7, 1.0f / 60);
    EXPECT_EQ(copy.position(), zd::vec3(200, 0, 0)) << "a respawn far away is not slid to";

    copy.receive(zd::vec3(-50, 0, 0), zd::quat(1, 0, 0, 0), zd::vec3(0), 6);
    copy.step(7.1, 1.0f / 60);
    EXPECT_EQ(copy.position(), zd::vec3(200, 0, 0)) << "an update older than the one held is ignored";
}

} // namespace
} // namespace ZantorGames
