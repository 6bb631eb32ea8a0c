/*
 * Turns a message variant into bytes and back. Encoding visits the variant and writes the struct
 * it holds. Decoding reads the type byte, finds the struct with that kType, has its io() read the
 * fields, and only then checks the reader for errors and leftover bytes.
 */
#include "platform/net/MessageCodec.h"

#include <fmt/format.h>

#include <utility>

namespace zd::net {
namespace {

template <class Variant, std::size_t I = 0>
bool decodeAlternative(std::uint8_t type, ByteReader& r, Variant& out) {
    if constexpr (I == std::variant_size_v<Variant>) {
        return false;
    } else {
        using M = std::variant_alternative_t<I, Variant>;
        if (static_cast<std::uint8_t>(M::kType) != type) return decodeAlternative<Variant, I + 1>(type, r, out);
        M m;
        detail::FieldReader f{r};
        M::io(f, m);
        out = std::move(m);
        return true;
    }
}

template <class Variant> Result<Variant> decodeAny(std::span<const std::uint8_t> bytes) {
    ByteReader r(bytes);
    std::uint8_t type = r.u8();
    if (!r.ok()) return Error{"empty message"};
    Variant out;
    if (!decodeAlternative(type, r, out)) return Error{fmt::format("unknown message type {}", type)};
    // Must come before the atEnd() check, so that a failed read isn't reported as surplus bytes.
    if (!r.ok()) return Error{fmt::format("message type {} is truncated or has a field out of range", type)};
    if (!r.atEnd()) return Error{fmt::format("message type {} has {} bytes too many", type, r.remaining())};
    return out;
}

} // namespace

std::vector<std::uint8_t> encodeClient(const msg::ClientMessage& m) {
    return std::visit([](const auto& x) { return encode(x); }, m);
}

std::vector<std::uint8_t> encodeServer(const msg::ServerMessage& m) {
    return std::visit([](const auto& x) { return encode(x); }, m);
}

Result<msg::ClientMessage> decodeClientMessage(std::span<const std::uint8_t> bytes) {
    return decodeAny<msg::ClientMessage>(bytes);
}

Result<msg::ServerMessage> decodeServerMessage(std::span<const std::uint8_t> bytes) {
    return decodeAny<msg::ServerMessage>(bytes);
}

} // namespace zd::net
