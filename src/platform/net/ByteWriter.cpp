#include "platform/net/ByteWriter.h"

#include <cstring>

namespace zd::net {

void ByteWriter::u16(std::uint16_t v) {
    _bytes.push_back(static_cast<std::uint8_t>(v));
    _bytes.push_back(static_cast<std::uint8_t>(v >> 8));
}

void ByteWriter::u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) _bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ByteWriter::f32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
}

void ByteWriter::string(std::string_view s) {
    std::size_t n = s.size() > 0xFFFF ? 0xFFFF : s.size();
    u16(static_cast<std::uint16_t>(n));
    _bytes.insert(_bytes.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

void ByteWriter::raw(std::span<const std::uint8_t> bytes) { _bytes.insert(_bytes.end(), bytes.begin(), bytes.end()); }

} // namespace zd::net
