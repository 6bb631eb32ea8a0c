/*
 * Encodes values as a tag and a body, and builds lists and property tables from them behind a
 * 16-bit count. The read functions mirror the write functions field by field, so both must change
 * together. Errors are recorded in the ByteReader, not returned: a result means something only if
 * r.ok() holds afterwards.
 */
#include "platform/net/ValueCodec.h"

namespace zd::net {

void writeVec3(ByteWriter& w, const Vec3& v) {
    w.f32(v.x);
    w.f32(v.y);
    w.f32(v.z);
}

void writeQuat(ByteWriter& w, const Quat& q) {
    w.f32(q.x);
    w.f32(q.y);
    w.f32(q.z);
    w.f32(q.w);
}

Vec3 readVec3(ByteReader& r) {
    Vec3 v;
    v.x = r.f32();
    v.y = r.f32();
    v.z = r.f32();
    return v;
}

Quat readQuat(ByteReader& r) {
    Quat q;
    q.x = r.f32();
    q.y = r.f32();
    q.z = r.f32();
    q.w = r.f32();
    return q;
}

void writeValue(ByteWriter& w, const Value& v) {
    // The tag is the variant's index, so each case's get() matches the held type and is never
    // null.
    w.u8(static_cast<std::uint8_t>(v.type()));
    switch (v.type()) {
    case ValueType::Absent: break;
    case ValueType::Bool: w.u8(*v.get<bool>() ? 1 : 0); break;
    case ValueType::Int: w.i32(*v.get<std::int32_t>()); break;
    case ValueType::Float: w.f32(*v.get<float>()); break;
    case ValueType::String: w.string(*v.get<std::string>()); break;
    case ValueType::Vec3: writeVec3(w, *v.get<Vec3>()); break;
    case ValueType::Quat: writeQuat(w, *v.get<Quat>()); break;
    }
}

// An unknown tag matches no case and reaches the fail() at the end.
Value readValue(ByteReader& r) {
    switch (static_cast<ValueType>(r.u8())) {
    case ValueType::Absent: return {};
    case ValueType::Bool: {
        std::uint8_t b = r.u8();
        if (b > 1) r.fail();
        return Value(b == 1);
    }
    case ValueType::Int: return Value(r.i32());
    case ValueType::Float: return Value(r.f32());
    case ValueType::String: return Value(r.string());
    case ValueType::Vec3: return Value(readVec3(r));
    case ValueType::Quat: return Value(readQuat(r));
    }
    r.fail();
    return {};
}

void writeValueList(ByteWriter& w, const ValueList& values) {
    w.u16(static_cast<std::uint16_t>(values.size()));
    for (const Value& v : values) writeValue(w, v);
}

ValueList readValueList(ByteReader& r, std::size_t maxCount) {
    std::size_t n = r.u16();
    ValueList values;
    // Every value takes at least one byte, so a count beyond the input is a lie.
    if (n > maxCount || n > r.remaining()) {
        r.fail();
        return values;
    }
    // Reserving after the check keeps a forged count from causing a large allocation.
    values.reserve(n);
    // Stops after the first failure, though the value that failed is still in the list.
    for (std::size_t i = 0; i < n && r.ok(); ++i) values.push_back(readValue(r));
    return values;
}

void writeProperties(ByteWriter& w, const PropertyTable& table) {
    w.u16(static_cast<std::uint16_t>(table.size()));
    for (const auto& [key, value] : table) {
        w.string(key);
        writeValue(w, value);
    }
}

PropertyTable readProperties(ByteReader& r, std::size_t maxCount) {
    std::size_t n = r.u16();
    PropertyTable table;
    // Allows at least three bytes per entry: with 10 bytes left, a count of 4 needs 12 and fails.
    if (n > maxCount || n * 3 > r.remaining()) {
        r.fail();
        return table;
    }
    // Keys come in ascending order, as a table writes them: one encoding per table, no repeats.
    for (std::size_t i = 0; i < n && r.ok(); ++i) {
        std::string key = r.string();
        Value value = readValue(r);
        // Checked before the key is moved from. An equal key fails too, as does "b" after "c".
        if (!table.empty() && !(table.rbegin()->first < key)) r.fail();
        // An Absent value stays as an entry, which mergeProperties takes as a removal.
        table.emplace_hint(table.end(), std::move(key), std::move(value));
    }
    return table;
}

} // namespace zd::net
