// Reads a state update back in the order it was written. A read of the wrong type or past
// the end fails the reader: it then returns the caller's fallback and ok() stays false.
#pragma once

#include "platform/net/ByteReader.h"
#include "platform/net/Value.h"

#include <cstdint>
#include <span>

namespace zd::net {

class StreamReader {
public:
    explicit StreamReader(std::span<const std::uint8_t> payload) : _r(payload) {}

    bool readBool(bool fallback = false);
    std::int32_t readInt(std::int32_t fallback = 0);
    float readFloat(float fallback = 0);
    Vec3 readVec3(Vec3 fallback = {});
    Quat readQuat(Quat fallback = {});

    bool ok() const { return _r.ok(); }
    bool atEnd() const { return _r.atEnd(); }

private:
    bool expect(ValueType t);
    ByteReader _r;
};

/// True when `payload` is a whole number of well-formed stream values, at most maxValues of them.
bool isValidStreamPayload(std::span<const std::uint8_t> payload, std::size_t maxValues);

} // namespace zd::net
