#include "ServerStats.h"

#include <fmt/format.h>

namespace zd::server {

std::string_view toString(Refusal r) {
    switch (r) {
    case Refusal::Malformed: return "malformed";
    case Refusal::TooLarge: return "too-large";
    case Refusal::RateLimited: return "rate-limited";
    case Refusal::BadState: return "bad-state";
    case Refusal::NotController: return "not-controller";
    case Refusal::NotMaster: return "not-master";
    case Refusal::BadViewId: return "bad-view-id";
    case Refusal::UnknownView: return "unknown-view";
    case Refusal::UnknownCall: return "unknown-call";
    case Refusal::UnknownPlayer: return "unknown-player";
    case Refusal::Limit: return "limit";
    case Refusal::OverShare: return "over-share";
    case Refusal::Memory: return "memory";
    case Refusal::Ticket: return "ticket";
    case Refusal::Count: break;
    }
    return "?";
}

std::uint64_t ServerStats::totalRefused() const {
    std::uint64_t n = 0;
    for (auto c : refused) n += c;
    return n;
}

std::string ServerStats::summary() const {
    std::string out = fmt::format("messages in={} out={}; refused:", messagesIn, messagesOut);
    for (std::size_t i = 0; i < refused.size(); ++i)
        if (refused[i]) out += fmt::format(" {}={}", toString(static_cast<Refusal>(i)), refused[i]);
    if (totalRefused() == 0) out += " none";
    return out;
}

} // namespace zd::server
