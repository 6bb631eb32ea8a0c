/*
 * Gives each disconnect cause its enumerator's spelling, as a view of a string literal that stays
 * valid for the whole run.
 */
#include "platform/net/DisconnectCause.h"

namespace zd::net {

std::string_view toString(DisconnectCause cause) {
    switch (cause) {
    case DisconnectCause::None: return "None";
    case DisconnectCause::ClientDisconnect: return "ClientDisconnect";
    case DisconnectCause::ConnectFailed: return "ConnectFailed";
    case DisconnectCause::ClientTimeout: return "ClientTimeout";
    case DisconnectCause::ServerTimeout: return "ServerTimeout";
    case DisconnectCause::ServerShutdown: return "ServerShutdown";
    case DisconnectCause::ProtocolMismatch: return "ProtocolMismatch";
    case DisconnectCause::Kicked: return "Kicked";
    case DisconnectCause::ServerFull: return "ServerFull";
    }
    // Reached only by a value that matches no case, such as one cast from an integer.
    return "Unknown";
}

} // namespace zd::net
