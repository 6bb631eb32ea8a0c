/*
 * Decodes values from a borrowed byte span by moving one position forward; a read that does not
 * fit sets the failure flag and leaves the position alone.
 */
#include "platform/net/ByteReader.h"

#include <cstring>

namespace zd::net {

bool ByteReader::take(std::size_t n) {
    // The position never passes the end, so this subtraction cannot wrap, while adding n to the
    // position could.
    if (_failed || _bytes.size() - _pos < n) {
        _failed = true;
        return false;
    }
    return true;
}

std::uint8_t ByteReader::u8() {
    if (!take(1)) return 0;
    return _bytes[_pos++];
}

std::uint16_t ByteReader::u16() {
    if (!take(2)) return 0;
    // Low byte first: 0x34, 0x12 gives 0x1234.
    std::uint16_t v = static_cast<std::uint16_t>(_bytes[_pos] | (_bytes[_pos + 1] << 8));
    _pos += 2;
    return v;
}

std::uint32_t ByteReader::u32() {
    if (!take(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(_bytes[_pos + i]) << (8 * i);
    _pos += 4;
    return v;
}

float ByteReader::f32() {
    std::uint32_t bits = u32();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string ByteReader::string(std::size_t maxLength) {
    std::size_t n = u16();
    // Failing before take means no byte of an overlong string is copied.
    if (n > maxLength) _failed = true;
    if (!take(n)) return {};
    std::string s(reinterpret_cast<const char*>(_bytes.data() + _pos), n);
    _pos += n;
    return s;
}

// Returns a view, valid only as long as the caller's bytes.
std::span<const std::uint8_t> ByteReader::rest() {
    if (_failed) return {};
    auto r = _bytes.subspan(_pos);
    _pos = _bytes.size();
    return r;
}

} // namespace zd::net
