/*
 * Every typed read takes the tag byte, compares it with the type asked for, and decodes the value
 * only if they match, all through one ByteReader whose failure state the reads share. The payload
 * check works on the raw bytes instead, so a whole update can be judged without knowing which
 * types its readers expect.
 */
#include "platform/net/StreamReader.h"

#include "platform/net/ValueCodec.h"

#include <cmath>
#include <cstring>

namespace zd::net {

// The tag is consumed even on a mismatch, so a caller cannot retry the same value as another type.
bool StreamReader::expect(ValueType t) {
    if (static_cast<ValueType>(_r.u8()) != t) _r.fail();
    return _r.ok();
}

bool StreamReader::readBool(bool fallback) {
    if (!expect(ValueType::Bool)) return fallback;
    std::uint8_t b = _r.u8();
    // Only 0 and 1 are valid bool bytes; a 2 fails the reader and yields the fallback.
    if (b > 1) _r.fail();
    return _r.ok() ? b == 1 : fallback;
}

std::int32_t StreamReader::readInt(std::int32_t fallback) {
    if (!expect(ValueType::Int)) return fallback;
    std::int32_t v = _r.i32();
    return _r.ok() ? v : fallback;
}

float StreamReader::readFloat(float fallback) {
    if (!expect(ValueType::Float)) return fallback;
    float v = _r.f32();
    return _r.ok() ? v : fallback;
}

Vec3 StreamReader::readVec3(Vec3 fallback) {
    if (!expect(ValueType::Vec3)) return fallback;
    Vec3 v = zd::net::readVec3(_r);
    return _r.ok() ? v : fallback;
}

Quat StreamReader::readQuat(Quat fallback) {
    if (!expect(ValueType::Quat)) return fallback;
    Quat q = zd::net::readQuat(_r);
    return _r.ok() ? q : fallback;
}

bool isValidStreamPayload(std::span<const std::uint8_t> payload, std::size_t maxValues) {
    // Walks tags, sizes and floats only: the server forwards the bytes untouched.
    std::size_t pos = 0, count = 0;
    // A bool followed by a Vec3 moves pos from 0 to 2 to 15. An empty payload passes with zero
    // values.
    while (pos < payload.size()) {
        if (++count > maxValues) return false;
        std::size_t size;
        auto type = static_cast<ValueType>(payload[pos]);
        switch (type) {
        case ValueType::Bool:
            // The length test guards the peek; a tag on the last byte is rejected by the size
            // check below.
            if (pos + 1 < payload.size() && payload[pos + 1] > 1) return false;
            size = 1;
            break;
        case ValueType::Int:
        case ValueType::Float: size = 4; break;
        case ValueType::Vec3: size = 12; break;
        case ValueType::Quat: size = 16; break;
        default: return false;
        }
        // The subtraction cannot wrap, because pos is below payload.size() here.
        if (payload.size() - pos - 1 < size) return false;
        // A NaN or infinite position would wreck the physics of every car that reads it.
        if (type == ValueType::Float || type == ValueType::Vec3 || type == ValueType::Quat)
            for (std::size_t at = pos + 1; at < pos + 1 + size; at += 4) {
                float f;
                // Floats follow one-byte tags and may be unaligned, hence the copy.
                std::memcpy(&f, payload.data() + at, 4);
                if (!std::isfinite(f)) return false;
            }
        pos += 1 + size;
    }
    return true;
}

} // namespace zd::net
