// One car's state update as the arena streams it: health, the car controller's values
// in a fixed order, one camber per wheel, then position, rotation and velocity.
// Writer and reader share this order and nothing else; there are no tags or lengths.
#pragma once

#include "platform/core/Math.h"
#include "platform/net/StreamReader.h"
#include "platform/net/StreamWriter.h"
#include "platform/vehicle/VehicleStreamValues.h"

namespace ZantorGames {

struct VehicleState {
    float health = 100;
    zd::VehicleStreamValues values;
    zd::vec3 position{0};
    zd::quat rotation{1, 0, 0, 0};
    zd::vec3 velocity{0};
};

namespace VehicleStream {

// The engine's vectors and the network's, both ways.
inline zd::net::Vec3 toNet(zd::vec3 v) { return {v.x, v.y, v.z}; }
inline zd::net::Quat toNet(zd::quat q) { return {q.x, q.y, q.z, q.w}; }
inline zd::vec3 fromNet(zd::net::Vec3 v) { return {v.x, v.y, v.z}; }
inline zd::quat fromNet(zd::net::Quat q) { return zd::quat(q.w, q.x, q.y, q.z); }

void write(zd::net::StreamWriter& out, const VehicleState& state);
/// Reads one camber per wheel of the reader's own copy (`wheels`); false when the update
/// does not hold a whole state (the caller then keeps what it had).
bool read(zd::net::StreamReader& in, std::size_t wheels, VehicleState& state);

} // namespace VehicleStream
} // namespace ZantorGames
