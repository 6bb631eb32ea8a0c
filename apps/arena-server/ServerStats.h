// What the server counts: messages in and out, and every refusal by kind.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zd::server {

enum class Refusal {
    Malformed,
    TooLarge,
    RateLimited,
    BadState,        ///< an operation this session cannot do now
    NotController,   ///< stream or destroy of a view it does not control
    NotMaster,       ///< room-owned creation by a non-master
    BadViewId,       ///< a view id outside the sender's range, or taken
    UnknownView,
    UnknownCall,
    UnknownPlayer,   ///< properties of an actor not in the room
    Limit,           ///< a size or count limit of properties, values or objects
    OverShare,       ///< over the sender's share of what its room may be sent
    Memory,          ///< would take the server over its memory budget
    Ticket,          ///< a forged, reused, expired or misdirected lobby ticket
    Count
};

std::string_view toString(Refusal r);

struct ServerStats {
    std::uint64_t messagesIn = 0;
    std::uint64_t messagesOut = 0;
    std::array<std::uint64_t, static_cast<std::size_t>(Refusal::Count)> refused{};

    std::uint64_t count(Refusal r) const { return refused[static_cast<std::size_t>(r)]; }
    std::uint64_t totalRefused() const;
    /// "refused: malformed=1 not-controller=2 ..." (kinds with a zero count left out).
    std::string summary() const;
};

} // namespace zd::server
