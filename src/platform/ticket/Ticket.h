// A join ticket: what the lobby allowed one player to do on one room server, until when,
// with a nonce that makes it good for one use. Signed with HMAC-SHA256 over its fields.
#pragma once

#include "platform/core/Result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zd::ticket {

/// What the ticket lets its player do; the numbers travel inside the signed text.
enum class Request : std::uint8_t { Create = 1, Join = 2 };

struct Ticket {
    std::string userId;
    std::string serverId;
    Request request = Request::Join;
    std::string room;
    std::uint64_t expiresAtMs = 0; ///< wall-clock milliseconds since the epoch
    std::string nonce;
};

/// The ticket as sent: its fields in hex, a dot, and the signature in hex.
std::string sign(const Ticket& t, std::string_view secret);

/// The ticket's fields when the signature holds; says why not otherwise.
/// Expiry and reuse are the checker's business (see NonceLedger).
Result<Ticket> verify(std::string_view text, std::string_view secret);

/// A fresh random nonce (128 bits, hex).
std::string newNonce();

/// Wall-clock milliseconds since the epoch: lobby and room servers may be different machines.
std::uint64_t wallClockMs();

} // namespace zd::ticket
