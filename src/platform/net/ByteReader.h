// Bounds-checked little-endian reader. Once a read runs past the end the reader is
// failed for good and every later read returns zero, so decoders check ok() once at the end.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zd::net {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32();
    /// A u16-length string of at most maxLength bytes; a longer one fails the reader.
    std::string string(std::size_t maxLength = 0xFFFF);
    bool boolean() { return u8() != 0; }
    /// Everything not read yet (empty once failed); the reader is then at the end.
    std::span<const std::uint8_t> rest();

    /// Marks the input invalid (a decoder's own check failed).
    void fail() { _failed = true; }
    bool ok() const { return !_failed; }
    bool atEnd() const { return _pos == _bytes.size(); }
    std::size_t remaining() const { return _failed ? 0 : _bytes.size() - _pos; }

private:
    bool take(std::size_t n);

    std::span<const std::uint8_t> _bytes;
    std::size_t _pos = 0;
    bool _failed = false;
};

} // namespace zd::net
