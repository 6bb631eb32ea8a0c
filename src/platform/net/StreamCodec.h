// How a state update travels. The observers write every value on every update (with its
// type tag); on the wire the update is either a base, the whole tagged update sent on the
// ordered channel now and then, or a delta against the newest base: one bit per value
// (changed, or for a bool flipped) and the raw bytes of the values that changed, with no
// tags. A receiver rebuilds exactly the tagged update that was written.
#pragma once

#include "platform/core/Result.h"
#include "platform/net/Value.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zd::net {

enum class StreamKind : std::uint8_t { Base = 1, Delta = 2 };

/// One written value: its type and its raw little-endian bytes.
struct StreamValue {
    ValueType type = ValueType::Bool;
    std::uint8_t size = 0;
    std::array<std::uint8_t, 16> raw{};
    bool operator==(const StreamValue& o) const {
        return type == o.type && size == o.size && std::equal(raw.begin(), raw.begin() + size, o.raw.begin());
    }
};

/// The values of a well-formed tagged update (see isValidStreamPayload); false when it is not.
bool splitTagged(std::span<const std::uint8_t> tagged, std::vector<StreamValue>& out);

class StreamEncoder {
public:
    struct Packet {
        std::vector<std::uint8_t> payload;
        bool reliable = false; ///< a base: goes on the ordered channel
    };
    /// A new base at least this often while deltas have grown past their smallest size (s).
    static constexpr double kBaseInterval = 0.5;
    /// Bytes a delta may grow past the smallest since its base before a new base is worth it.
    static constexpr std::size_t kDriftBytes = 16;

    /// Encodes one update as the observers wrote it (`tagged`) at time `now` (s).
    Packet encode(std::span<const std::uint8_t> tagged, double now);
    /// The next update goes as a base (someone new must learn the state).
    void forceBase() { _haveBase = false; }

private:
    Packet base(std::span<const std::uint8_t> tagged, std::vector<StreamValue> values, double now);

    bool _haveBase = false;
    std::uint8_t _baseId = 0;
    std::vector<StreamValue> _base;
    double _baseTime = 0;
    std::size_t _smallestDelta = 0;
    std::vector<StreamValue> _values;
};

class StreamDecoder {
public:
    /// The tagged update the writer wrote; an error when the payload is malformed or its
    /// base has not arrived (the update is then simply lost).
    Result<std::vector<std::uint8_t>> decode(std::span<const std::uint8_t> payload, std::size_t maxValues);
    void reset() { _bases[0].valid = _bases[1].valid = false; }

private:
    struct Base {
        bool valid = false;
        std::uint8_t id = 0;
        std::vector<StreamValue> values;
    };
    Base _bases[2]; ///< the newest and the one before: deltas in flight may still use it
};

/// True when a payload may be relayed: a base of at most maxValues well-formed values, or a
/// delta (checked by its receivers, who hold the base).
bool isValidStreamPacket(std::span<const std::uint8_t> payload, std::size_t maxValues);

} // namespace zd::net
