// The two walkers that a message's io() is run with: one writes each field, one reads it
// back with the same type and limit. Enumerations travel as one byte and are range-checked.
#pragma once

#include "platform/net/ByteReader.h"
#include "platform/net/ByteWriter.h"
#include "platform/net/RoomOptions.h"
#include "platform/net/ValueCodec.h"

#include <span>
#include <type_traits>

namespace zd::net::detail {

// Writes each field that io() visits, picking the encoding by the field's type. The limits and
// highest members that io() passes are ignored here; they are in the signatures so that one io()
// fits both walkers.
struct FieldWriter {
    ByteWriter& w;
    void operator()(std::uint8_t v) { w.u8(v); }
    void operator()(std::uint16_t v) { w.u16(v); }
    void operator()(std::uint32_t v) { w.u32(v); }
    void operator()(std::int16_t v) { w.i16(v); }
    void operator()(std::int32_t v) { w.i32(v); }
    void operator()(bool v) { w.u8(v ? 1 : 0); }
    void operator()(const Vec3& v) { writeVec3(w, v); }
    void operator()(const Quat& q) { writeQuat(w, q); }
    void operator()(const std::string& s, std::size_t) { w.string(s); }
    void operator()(const ValueList& v, std::size_t) { writeValueList(w, v); }
    void operator()(const PropertyTable& t, std::size_t) { writeProperties(w, t); }
    // No length is written here and the reader takes everything left, so a span must be the last
    // field of its message.
    void operator()(std::span<const std::uint8_t> rest) { w.raw(rest); }
    template <class E> requires std::is_enum_v<E> void operator()(E e, E) { w.u8(static_cast<std::uint8_t>(e)); }
    void operator()(const RoomOptions& o) {
        // The order here must match FieldReader's RoomOptions overload, since this pair is written
        // by hand rather than shared through an io().
        w.u8(o.maxPlayers);
        (*this)(o.visible);
        (*this)(o.open);
        w.i32(o.playerTtlMs);
        w.i32(o.emptyRoomTtlMs);
    }
};

// Fills each field in the order FieldWriter wrote it. The operators return nothing: a bad value is
// reported through r.fail() and the walk goes on, so the fields mean something only if the reader
// has not failed by the end.
struct FieldReader {
    ByteReader& r;
    void operator()(std::uint8_t& v) { v = r.u8(); }
    void operator()(std::uint16_t& v) { v = r.u16(); }
    void operator()(std::uint32_t& v) { v = r.u32(); }
    void operator()(std::int16_t& v) { v = r.i16(); }
    void operator()(std::int32_t& v) { v = r.i32(); }
    void operator()(bool& v) {
        std::uint8_t b = r.u8();
        // Only 0 and 1 are accepted; a byte of 2 marks the reader failed and leaves v false.
        if (b > 1) r.fail();
        v = b == 1;
    }
    void operator()(Vec3& v) { v = readVec3(r); }
    void operator()(Quat& q) { q = readQuat(r); }
    void operator()(std::string& s, std::size_t max) { s = r.string(max); }
    void operator()(ValueList& v, std::size_t max) { v = readValueList(r, max); }
    void operator()(PropertyTable& t, std::size_t max) { t = readProperties(r, max); }
    void operator()(std::span<const std::uint8_t>& rest) { rest = r.rest(); }
    /// `last` is the highest valid member; members are numbered without gaps from the first.
    template <class E> requires std::is_enum_v<E> void operator()(E& e, E last) {
        std::uint8_t b = r.u8();
        // With a last member numbered 3, byte 3 passes and byte 4 fails. The cast below still
        // stores the 4, so e must not be used after a failure.
        if (b > static_cast<std::uint8_t>(last)) r.fail();
        e = static_cast<E>(b);
    }
    // The two flags go through the bool overload and so get its check for 0 or 1.
    void operator()(RoomOptions& o) {
        o.maxPlayers = r.u8();
        (*this)(o.visible);
        (*this)(o.open);
        o.playerTtlMs = r.i32();
        o.emptyRoomTtlMs = r.i32();
    }
};

} // namespace zd::net::detail
