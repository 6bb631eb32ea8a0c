// Why a client's connection ended, so the game can tell time-outs from a normal goodbye.
#pragma once

#include <string_view>

namespace zd::net {

enum class DisconnectCause {
    None,
    ClientDisconnect,  ///< this client asked to disconnect
    ConnectFailed,     ///< the server never answered the connection request
    ClientTimeout,     ///< this client stopped hearing the server
    ServerTimeout,     ///< the server stopped hearing this client and dropped it
    ServerShutdown,
    ProtocolMismatch,  ///< the server speaks another protocol version
    Kicked,            ///< the server dropped this client (limits, misbehaviour)
    ServerFull,        ///< the server had no place for another connection
};

std::string_view toString(DisconnectCause cause);

} // namespace zd::net
