// A car's state update written and read back value for value, and a short one refused.
#include "arena/VehicleStream.h"

#include <gtest/gtest.h>

namespace ZantorGames {
namespace {

// The wheel count only decides how many cambers are pushed, so a reader has to be given the same
// number to find the fields after them. Nearly every field gets a value of its own kind (negative,
// fractional, flag, large) so that one left out or read from the wrong place shows up in the
// comparison.
VehicleState sample(std::size_t wheels) {
    VehicleState s;
    s.health = 71.5f;
    auto& v = s.values;
    v.gasInput = 0.8f;
    v.brakeInput = 0.1f;
    v.steerInput = -0.4f;
    v.handbrakeInput = 1;
    v.boostInput = 0.5f;
    v.clutchInput = 0.25f;
    v.gear = 3;
    v.direction = -1;
    v.changingGear = true;
    v.fuelInput = 0.5f;
    v.engineRunning = true;
    v.highBeamHeadLightsOn = true;
    v.indicatorsOn = 2;
    // Four wheels give -1.5, -0.5, 0.5 and 1.5, all different, so swapped wheels are noticed.
    for (std::size_t i = 0; i < wheels; ++i) v.cambers.push_back(float(i) - 1.5f);
    v.applyEngineTorqueToExtraRearWheelColliders = false;
    v.wheelType = 2;
    v.engineTorque = 420;
    v.maxEngineRPM = 7200;
    v.antiRollVertical = 300;
    v.engineHeat = 91;
    v.totalGears = 7;
    v.NGear = true;
    v.launched = 0.3f;
    v.ESP = true;
    v.useTurbo = true;
    s.position = zd::vec3(1, 2, 3);
    s.rotation = glm::normalize(zd::quat(0.9f, 0.1f, 0.3f, 0.2f));
    s.velocity = zd::vec3(-4, 0.5f, 12);
    return s;
}

TEST(VehicleStream, AStateReadsBackValueForValue) {
    for (std::size_t wheels : {std::size_t(4), std::size_t(6)}) {
        SCOPED_TRACE(wheels);
        const VehicleState sent = sample(wheels);
        zd::net::StreamWriter out;
        VehicleStream::write(out, sent);
        // One camber per wheel on top of 51 fixed values: 55 for four wheels, 57 for six.
        EXPECT_EQ(out.count(), wheels + 51);
        zd::net::StreamReader in(out.bytes());
        VehicleState got;
        ASSERT_TRUE(VehicleStream::read(in, wheels, got));
        // Values left over would mean the writer and the reader disagree about the layout.
        EXPECT_TRUE(in.atEnd());
        // These comparisons have no tolerance, so a float has to survive the trip exactly.
        EXPECT_EQ(got.health, sent.health);
        EXPECT_EQ(got.values, sent.values);
        EXPECT_EQ(got.position, sent.position);
        EXPECT_EQ(got.rotation, sent.rotation);
        EXPECT_EQ(got.velocity, sent.velocity);
    }
}

TEST(VehicleStream, AnUpdateThatDoesNotFitLeavesTheStateAsItWas) {
    zd::net::StreamWriter out;
    VehicleStream::write(out, sample(4));
    VehicleState held;
    // 12 differs from the 71.5 in the sample, so a refused read that had already stored its health
    // would be caught.
    held.health = 12;
    zd::net::StreamReader fewerWheels(out.bytes());
    // The stream holds 55 values and a six-wheel reader needs 57.
    EXPECT_FALSE(VehicleStream::read(fewerWheels, 6, held)) << "a reader with more wheels runs out of values";
    EXPECT_EQ(held.health, 12);
    // A copy is cut, and it has to outlive the reader built on it.
    auto bytes = out.bytes();
    bytes.resize(bytes.size() / 2);
    zd::net::StreamReader cut(bytes);
    EXPECT_FALSE(VehicleStream::read(cut, 4, held));
    EXPECT_EQ(held.health, 12);
}

} // namespace
} // namespace ZantorGames
