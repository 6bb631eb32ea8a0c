/*
 * Redeems a ticket at most once while it is valid: every check runs first and the nonce is
 * recorded last, so a refused ticket is not used up.
 */
#include "platform/ticket/NonceLedger.h"

#include <vector>

namespace zd::ticket {

Result<Ticket> NonceLedger::redeem(std::string_view text, std::string_view userId, Request request,
                                   std::string_view room, std::uint64_t nowMs) {
    forgetExpired(nowMs);
    auto t = verify(text, _secret);
    if (!t) return t;
    if (t->serverId != _serverId) return Error{"ticket is for another server"};
    if (t->userId != userId) return Error{"ticket is for another player"};
    if (t->request != request || t->room != room) return Error{"ticket is for another request"};
    if (t->expiresAtMs <= nowMs) return Error{"ticket has expired"};
    if (!_used.emplace(t->nonce, t->expiresAtMs).second) return Error{"ticket was used before"};
    return t;
}

void NonceLedger::forgetExpired(std::uint64_t nowMs) {
    // Each sweep walks the whole map, so sweeps are at least 1000 ms apart.
    if (nowMs < _lastSweepMs + 1000) return;
    _lastSweepMs = nowMs;
    // Same comparison as the expiry check in redeem, so at this nowMs a dropped nonce belongs to a
    // ticket already refused.
    std::erase_if(_used, [&](const auto& entry) { return entry.second <= nowMs; });
}

} // namespace zd::ticket
