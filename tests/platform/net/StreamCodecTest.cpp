// State updates through the encoder and decoder: every update a receiver accepts reads
// back exactly as it was written, through loss, reordering and late bases; damaged
// deltas are refused.
#include "platform/net/StreamCodec.h"
#include "platform/net/StreamWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <limits>
#include <random>

namespace zd::net {
namespace {

/// A car-like update: 55 values, pose always moving, inputs often, settings seldom.
class RandomCar {
public:
    // The seed fixes the whole sequence of updates, so a failing run can be repeated.
    explicit RandomCar(unsigned seed) : _random(seed) {
        for (auto& f : _floats) f = _uniform(_random) * 100;
        for (auto& i : _ints) i = int(_uniform(_random) * 6);
    }
    std::vector<std::uint8_t> next() {
        auto maybe = [&](float p) { return _uniform(_random) < p; };
        // The first six floats each change in about half of the updates, the next 24 in about 3 of
        // 100. Most values therefore repeat from one update to the next, which is what gives a
        // delta something to leave out.
        for (int k = 0; k < 6; ++k)
            if (maybe(0.5f)) _floats[k] = _uniform(_random);
        for (int k = 6; k < 30; ++k)
            if (maybe(0.03f)) _floats[k] = _uniform(_random) * 1000;
        for (auto& i : _ints)
            if (maybe(0.05f)) i = int(_uniform(_random) * 6) - 1;
        for (auto& b : _bools)
            if (maybe(0.03f)) b = !b;
        _position = {_position.x + 1.2f, _position.y + _uniform(_random) * 0.01f, _position.z - 0.4f};
        _rotation = {0, _uniform(_random) * 0.1f, 0, 0.99f};
        _velocity = {24, _uniform(_random), -8};
        // 30 floats, 5 ints, 17 bools and 3 pose values make the 55. Their order and types never
        // change, so every update has the same layout.
        StreamWriter w;
        for (int k = 0; k < 30; ++k) w.writeFloat(_floats[k]);
        for (int i : _ints) w.writeInt(i);
        for (bool b : _bools) w.writeBool(b);
        w.writeVec3(_position);
        w.writeQuat(_rotation);
        w.writeVec3(_velocity);
        return w.bytes();
    }

private:
    std::mt19937 _random;
    std::uniform_real_distribution<float> _uniform{0, 1};
    float _floats[30] = {};
    int _ints[5] = {};
    bool _bools[17] = {};
    Vec3 _position, _velocity;
    Quat _rotation;
};

// Plays sender, network and receiver in one loop, with one queue for reliable packets and one for
// the rest. Each packet travels with the bytes it was made from, so whatever the decoder accepts
// can be compared at once.
TEST(StreamCodec, EveryAcceptedUpdateReadsBackAsWrittenThroughLossReorderingAndLateBases) {
    struct Link {
        const char* name;
        float loss;
        float reorder;
        int baseDelay; ///< updates a base may lag behind the deltas sent after it
    };
    const Link links[] = {{"clean", 0, 0, 0}, {"lossy", 0.1f, 0, 0}, {"lossy and reordering", 0.1f, 0.2f, 0},
                          {"late bases", 0.05f, 0.1f, 3}};
    int checked = 0;
    for (const Link& link : links) {
        SCOPED_TRACE(link.name);
        RandomCar car(11);
        StreamEncoder encoder;
        StreamDecoder decoder;
        std::mt19937 random(5);
        std::uniform_real_distribution<float> coin(0, 1);
        struct InFlight {
            std::vector<std::uint8_t> payload;
            std::vector<std::uint8_t> written;
            int due;
        };
        std::deque<InFlight> reliable, unreliable;
        int accepted = 0, sent = 0;
        std::size_t deltaBytes = 0, deltas = 0;
        auto deliver = [&](const InFlight& p) {
            auto got = decoder.decode(p.payload, 256);
            // A refusal is no failure here, since a delta may overtake the base it builds on. The
            // count of accepted updates below keeps refusals from becoming too common.
            if (!got) return;
            EXPECT_EQ(*got, p.written);
            ++accepted;
        };
        for (int tick = 0; tick < 2000; ++tick) {
            auto written = car.next();
            auto packet = encoder.encode(written, tick * 0.05);
            ASSERT_FALSE(packet.payload.empty());
            ++sent;
            if (packet.reliable) {
                // With a baseDelay of 3 a draw of 0.7 gives int(0.7 * 4) = 2 ticks of delay, and
                // the range is 0 to 3. With 0 the packet is due in the same tick.
                reliable.push_back({packet.payload, written, tick + int(coin(random) * float(link.baseDelay + 1))});
            } else {
                deltaBytes += packet.payload.size();
                ++deltas;
                // Only deltas are ever lost; reliable packets may be late but still arrive in
                // order.
                if (coin(random) >= link.loss) unreliable.push_back({packet.payload, written, tick});
            }
            // The ordered channel keeps its order; the other may swap neighbours.
            while (!reliable.empty() && reliable.front().due <= tick) {
                // Only the front is looked at, so a packet that is already due still waits behind
                // an earlier one that is not.
                deliver(reliable.front());
                reliable.pop_front();
            }
            if (unreliable.size() >= 2 && coin(random) < link.reorder) std::swap(unreliable[0], unreliable[1]);
            // One delta stays queued so that the next tick has a neighbour to swap it with. The
            // last one is never delivered, which the margin in the count below absorbs.
            while (unreliable.size() > 1) {
                deliver(unreliable.front());
                unreliable.pop_front();
            }
        }
        // At a loss of 0.1 this asks for about 2000 * 0.9 * 0.9 = 1620 accepted updates. The last
        // factor leaves room for deltas refused because their base was late.
        EXPECT_GT(accepted, int(float(sent) * (1 - link.loss) * 0.9f)) << "most updates survive";
        // The average is taken over all deltas sent, including those the link then loses.
        EXPECT_LT(deltaBytes / deltas, 110u) << "the deltas leave out what the receiver knows";
        ++checked;
    }
    EXPECT_EQ(checked, 4);
}

TEST(StreamCodec, DamagedDeltasAreRefusedAndTheLayoutChangeSendsABase) {
    StreamEncoder encoder;
    StreamDecoder decoder;
    StreamWriter first;
    first.writeFloat(1);
    first.writeBool(false);
    first.writeVec3({1, 2, 3});
    // Nothing has been sent yet that a delta could build on, so the first update has to be a base.
    // The decoder must accept it, or the delta below could not be read.
    auto base = encoder.encode(first.bytes(), 0);
    ASSERT_TRUE(base.reliable);
    ASSERT_TRUE(decoder.decode(base.payload, 256));

    StreamWriter moved;
    moved.writeFloat(1);
    moved.writeBool(true);
    moved.writeVec3({1, 2, 4});
    auto delta = encoder.encode(moved.bytes(), 0.05);
    ASSERT_FALSE(delta.reliable);
    // Of the three values the float is unchanged and costs no bytes of its own, so the total is
    // 15. The damage below relies on this layout: byte 0 is the kind, 1 the base, 2 the mask, and
    // the vector starts at 3.
    EXPECT_EQ(delta.payload.size(), 2u + 1u + 12u) << "kind, base, one mask byte, the vector; the bool is a bit";
    auto got = decoder.decode(delta.payload, 256);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, moved.bytes());

    // Works on a copy, so each case has a single defect in an otherwise good delta.
    auto damaged = [&](auto change) {
        auto p = delta.payload;
        change(p);
        return p;
    };
    // Written over the first component of the vector: the length and mask stay right, and only the
    // value itself gives a reason to refuse.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The mask case sets the eighth bit although the layout has three values. The last case is an
    // empty payload.
    const std::vector<std::uint8_t> cases[] = {
        damaged([](auto& p) { p.pop_back(); }),
        damaged([](auto& p) { p.push_back(0); }),
        damaged([](auto& p) { p[2] |= 0x80; }),       // a value past the last
        damaged([](auto& p) { p[1] = 99; }),          // a base never sent
        damaged([](auto& p) { p[0] = 7; }),           // no such kind
        damaged([&](auto& p) { std::memcpy(p.data() + 3, &nan, 4); }),
        {},
    };
    int refused = 0;
    for (const auto& bad : cases) {
        // The decoder still holds the base and has accepted the undamaged delta, so a refusal
        // comes from the damage and not from a missing base. The number printed on failure is the
        // case's index, counted from zero.
        EXPECT_FALSE(decoder.decode(bad, 256)) << refused;
        ++refused;
    }
    EXPECT_EQ(refused, 7);

    StreamWriter other;
    other.writeInt(3);
    EXPECT_TRUE(encoder.encode(other.bytes(), 0.1).reliable) << "another layout starts a new base";
    // The next update has the same layout and even the same bytes as the one before, so only this
    // call accounts for it going out as a base again.
    encoder.forceBase();
    EXPECT_TRUE(encoder.encode(other.bytes(), 0.15).reliable);
}

} // namespace
} // namespace zd::net
