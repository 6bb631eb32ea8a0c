// Wire form of values, value lists and property tables: a one-byte type tag, then the value.
// Decoding never trusts a count or a tag; a bad one fails the reader.
#pragma once

#include "platform/net/ByteReader.h"
#include "platform/net/ByteWriter.h"
#include "platform/net/Value.h"

namespace zd::net {

void writeVec3(ByteWriter& w, const Vec3& v);
void writeQuat(ByteWriter& w, const Quat& q);
Vec3 readVec3(ByteReader& r);
Quat readQuat(ByteReader& r);

void writeValue(ByteWriter& w, const Value& v);
Value readValue(ByteReader& r);

/// u16 count then the values; more than maxCount fails the reader.
void writeValueList(ByteWriter& w, const ValueList& values);
ValueList readValueList(ByteReader& r, std::size_t maxCount);

/// u16 count then (key, value) pairs in ascending key order; a key out of order or repeated fails the reader.
void writeProperties(ByteWriter& w, const PropertyTable& table);
PropertyTable readProperties(ByteReader& r, std::size_t maxCount);

} // namespace zd::net
