// The room server's check of a ticket it is handed: signature, that it is for this server,
// this player and this request, not expired, and not seen before. A nonce is remembered
// until its ticket would have expired anyway, so the ledger stays as small as the traffic.
#pragma once

#include "platform/core/Result.h"
#include "platform/ticket/Ticket.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zd::ticket {

class NonceLedger {
public:
    NonceLedger(std::string secret, std::string serverId) : _secret(std::move(secret)), _serverId(std::move(serverId)) {}

    /// The ticket, once, when it lets `userId` do `request` on `room` here at `nowMs`;
    /// an error naming the first thing wrong otherwise.
    Result<Ticket> redeem(std::string_view text, std::string_view userId, Request request, std::string_view room,
                          std::uint64_t nowMs);

    std::size_t remembered() const { return _used.size(); }

private:
    void forgetExpired(std::uint64_t nowMs);

    std::string _secret;
    std::string _serverId;
    std::unordered_map<std::string, std::uint64_t> _used; ///< nonce → expiry
    std::uint64_t _lastSweepMs = 0;
};

} // namespace zd::ticket
