/*
 * Shrinks repeated state updates by sending a full base once and then only the values that differ
 * from it. The encoder keeps the last base and sends a new one when the layout changes or deltas
 * have grown; the decoder keeps the last two and rebuilds the full tagged bytes from base and
 * delta. Both sides must hold the same base, so each packet starts with its kind and the base's
 * id.
 */
#include "platform/net/StreamCodec.h"

#include "platform/net/StreamReader.h"

#include <cmath>
#include <cstring>

namespace zd::net {
namespace {

std::uint8_t sizeOf(ValueType t) {
    switch (t) {
    case ValueType::Bool: return 1;
    case ValueType::Int:
    case ValueType::Float: return 4;
    case ValueType::Vec3: return 12;
    case ValueType::Quat: return 16;
    // 0 marks a type that can't be streamed; splitTagged refuses it.
    default: return 0;
    }
}

bool isFloaty(ValueType t) { return t == ValueType::Float || t == ValueType::Vec3 || t == ValueType::Quat; }

bool finite(const StreamValue& v) {
    if (!isFloaty(v.type)) return true;
    for (std::size_t at = 0; at < v.size; at += 4) {
        float f;
        std::memcpy(&f, v.raw.data() + at, 4);
        if (!std::isfinite(f)) return false;
    }
    return true;
}

void writeTagged(std::vector<std::uint8_t>& out, const StreamValue& v) {
    out.push_back(static_cast<std::uint8_t>(v.type));
    out.insert(out.end(), v.raw.begin(), v.raw.begin() + v.size);
}

// One bit a value, rounded up: 8 values need 1 byte, 9 need 2.
std::size_t maskBytes(std::size_t values) { return (values + 7) / 8; }

} // namespace

bool splitTagged(std::span<const std::uint8_t> tagged, std::vector<StreamValue>& out) {
    out.clear();
    std::size_t pos = 0;
    while (pos < tagged.size()) {
        StreamValue v;
        v.type = static_cast<ValueType>(tagged[pos]);
        v.size = sizeOf(v.type);
        // pos is below the size here, so the subtraction can't wrap. A Vec3 tag needs 12 more
        // bytes.
        if (v.size == 0 || tagged.size() - pos - 1 < v.size) return false;
        std::memcpy(v.raw.data(), tagged.data() + pos + 1, v.size);
        out.push_back(v);
        pos += 1 + v.size;
    }
    return true;
}

StreamEncoder::Packet StreamEncoder::base(std::span<const std::uint8_t> tagged, std::vector<StreamValue> values,
                                          double now) {
    ++_baseId;
    _base = std::move(values);
    _haveBase = true;
    _baseTime = now;
    // Drift is measured anew for each base, so the first delta against it sets the minimum.
    _smallestDelta = SIZE_MAX;
    Packet p;
    p.reliable = true;
    p.payload.reserve(tagged.size() + 2);
    p.payload.push_back(static_cast<std::uint8_t>(StreamKind::Base));
    p.payload.push_back(_baseId);
    p.payload.insert(p.payload.end(), tagged.begin(), tagged.end());
    return p;
}

StreamEncoder::Packet StreamEncoder::encode(std::span<const std::uint8_t> tagged, double now) {
    // Input that can't be split gives an empty packet and leaves the base as it was.
    if (!splitTagged(tagged, _values)) return {};
    const bool sameLayout = _haveBase && _values.size() == _base.size() &&
                            std::equal(_values.begin(), _values.end(), _base.begin(),
                                       [](const StreamValue& a, const StreamValue& b) { return a.type == b.type; });
    // A delta carries no types, so it can only be read against a base with the same types in the
    // same order.
    if (!sameLayout) return base(tagged, _values, now);

    std::vector<std::uint8_t> bytes;
    bytes.reserve(64);
    bytes.push_back(static_cast<std::uint8_t>(StreamKind::Delta));
    bytes.push_back(_baseId);
    const std::size_t maskAt = bytes.size();
    bytes.resize(maskAt + maskBytes(_values.size()), 0);
    for (std::size_t i = 0; i < _values.size(); ++i) {
        const StreamValue& v = _values[i];
        // Compared with the base, not with the previous update, so a lost delta doesn't spoil the
        // next one.
        if (v == _base[i]) continue;
        // Value 10 sets bit 2 of mask byte 1.
        bytes[maskAt + i / 8] |= std::uint8_t(1u << (i % 8));
        // A bool that changed can only have flipped: its bit says it all.
        if (v.type != ValueType::Bool) bytes.insert(bytes.end(), v.raw.begin(), v.raw.begin() + v.size);
    }
    _smallestDelta = std::min(_smallestDelta, bytes.size());
    // If the smallest delta was 20 bytes, a new base goes out once one exceeds 20 + kDriftBytes,
    // but not before the base is kBaseInterval old. This keeps values that have moved away for
    // good from being resent in every delta.
    if (bytes.size() > _smallestDelta + kDriftBytes && now - _baseTime >= kBaseInterval)
        return base(tagged, _values, now);
    return {std::move(bytes), false};
}

Result<std::vector<std::uint8_t>> StreamDecoder::decode(std::span<const std::uint8_t> payload, std::size_t maxValues) {
    if (payload.size() < 2) return Error{"state update too short"};
    const auto kind = static_cast<StreamKind>(payload[0]);
    const std::uint8_t id = payload[1];
    const auto body = payload.subspan(2);
    if (kind == StreamKind::Base) {
        if (!isValidStreamPayload(body, maxValues)) return Error{"malformed base state"};
        // The previous base stays usable, because a delta made against it may arrive after the new
        // base.
        _bases[1] = std::move(_bases[0]);
        _bases[0].valid = splitTagged(body, _bases[0].values);
        _bases[0].id = id;
        return std::vector<std::uint8_t>(body.begin(), body.end());
    }
    if (kind != StreamKind::Delta) return Error{"unknown kind of state update"};
    const Base* base = nullptr;
    for (const Base& b : _bases)
        if (b.valid && b.id == id) base = &b;
    if (!base) return Error{"state update against a base not received"};
    const std::size_t n = base->values.size();
    const std::size_t mask = maskBytes(n);
    if (body.size() < mask) return Error{"state update shorter than its change mask"};
    std::vector<std::uint8_t> tagged;
    tagged.reserve(n * 5 + 32);
    std::size_t pos = mask;
    for (std::size_t i = 0; i < n; ++i) {
        StreamValue v = base->values[i];
        // A clear bit keeps the base's value. A set bit flips a bool, which takes no body bytes,
        // or replaces another value with the next v.size bytes.
        if (body[i / 8] & (1u << (i % 8))) {
            if (v.type == ValueType::Bool) {
                v.raw[0] = v.raw[0] ? 0 : 1;
            } else {
                // pos starts at mask, which fits the body, and grows only after this check, so the
                // subtraction can't wrap.
                if (body.size() - pos < v.size) return Error{"state update cut short"};
                std::memcpy(v.raw.data(), body.data() + pos, v.size);
                pos += v.size;
                if (!finite(v)) return Error{"a number in the state update is NaN or infinite"};
            }
        }
        writeTagged(tagged, v);
    }
    if (pos != body.size()) return Error{"state update has bytes past its values"};
    // Mask bits past the last value must be clear.
    if (n % 8 && (body[mask - 1] >> (n % 8))) return Error{"state update marks values it does not hold"};
    return tagged;
}

bool isValidStreamPacket(std::span<const std::uint8_t> payload, std::size_t maxValues) {
    if (payload.size() < 2) return false;
    switch (static_cast<StreamKind>(payload[0])) {
    case StreamKind::Base: return isValidStreamPayload(payload.subspan(2), maxValues);
    // Without the base a delta can only be checked for size; its mask and values are checked in
    // decode.
    case StreamKind::Delta: return payload.size() - 2 >= 1 && (payload.size() - 2) <= maxValues * 17;
    }
    return false;
}

} // namespace zd::net
