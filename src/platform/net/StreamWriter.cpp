/*
 * Appends each value as its tag byte followed by its raw bytes, and counts values rather than
 * bytes: a Vec3 adds 13 bytes but one to the count. The tags and layouts mirror what StreamReader
 * expects.
 */
#include "platform/net/StreamWriter.h"

#include "platform/net/ValueCodec.h"

namespace zd::net {

void StreamWriter::writeBool(bool v) {
    _w.u8(static_cast<std::uint8_t>(ValueType::Bool));
    _w.u8(v ? 1 : 0);
    ++_count;
}

void StreamWriter::writeInt(std::int32_t v) {
    _w.u8(static_cast<std::uint8_t>(ValueType::Int));
    _w.i32(v);
    ++_count;
}

void StreamWriter::writeFloat(float v) {
    _w.u8(static_cast<std::uint8_t>(ValueType::Float));
    _w.f32(v);
    ++_count;
}

void StreamWriter::writeVec3(const Vec3& v) {
    _w.u8(static_cast<std::uint8_t>(ValueType::Vec3));
    // Qualified because the member function of the same name hides the free one.
    zd::net::writeVec3(_w, v);
    ++_count;
}

void StreamWriter::writeQuat(const Quat& q) {
    _w.u8(static_cast<std::uint8_t>(ValueType::Quat));
    zd::net::writeQuat(_w, q);
    ++_count;
}

} // namespace zd::net
