// Little-endian writer for everything the arena puts on the wire.
// Strings and byte blocks carry explicit lengths so a reader never has to guess.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zd::net {

class ByteWriter {
public:
    ByteWriter() = default;
    explicit ByteWriter(std::size_t reserve) { _bytes.reserve(reserve); }

    void u8(std::uint8_t v) { _bytes.push_back(v); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v);
    /// u16 length then the bytes; longer strings are cut at 65535 bytes (limits stop them earlier).
    void string(std::string_view s);
    /// Raw bytes with no length: only for the last field of a message.
    void raw(std::span<const std::uint8_t> bytes);

    const std::vector<std::uint8_t>& bytes() const { return _bytes; }
    std::vector<std::uint8_t>&& take() { return std::move(_bytes); }
    std::size_t size() const { return _bytes.size(); }
    void clear() { _bytes.clear(); }

private:
    std::vector<std::uint8_t> _bytes;
};

} // namespace zd::net
