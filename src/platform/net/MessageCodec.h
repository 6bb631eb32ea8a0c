// Encoding and decoding of whole messages: one type byte, then the fields of its io().
// A decode fails on an unknown type, a short or over-long body, or a field out of range.
#pragma once

#include "platform/core/Result.h"
#include "platform/net/ClientMessages.h"
#include "platform/net/FieldIo.h"
#include "platform/net/ServerMessages.h"

#include <span>
#include <vector>

namespace zd::net {

/// Appends one message (type byte and fields) to `w`.
template <class M> void encodeInto(ByteWriter& w, const M& m) {
    w.u8(static_cast<std::uint8_t>(M::kType));
    detail::FieldWriter f{w};
    M::io(f, m);
}

template <class M> std::vector<std::uint8_t> encode(const M& m) {
    ByteWriter w(64);
    encodeInto(w, m);
    return w.take();
}

std::vector<std::uint8_t> encodeClient(const msg::ClientMessage& m);
std::vector<std::uint8_t> encodeServer(const msg::ServerMessage& m);

/// Stream payloads in the result point into `bytes`.
Result<msg::ClientMessage> decodeClientMessage(std::span<const std::uint8_t> bytes);
Result<msg::ServerMessage> decodeServerMessage(std::span<const std::uint8_t> bytes);

} // namespace zd::net
