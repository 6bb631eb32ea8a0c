// Constants of the arena wire protocol shared by the client and the room server:
// version, channels, message type numbers, result codes and disconnect reasons.
// Hello and Refused keep their layout in every version, so any client can be told why it was refused.
#pragma once

#include <cstdint>
#include <string_view>

namespace zd::net {

inline constexpr std::uint32_t kProtocolMagic = 0x544E445A; // "ZDNT" little-endian
inline constexpr std::uint16_t kProtocolVersion = 4; ///< 4: lobby hand-over with tickets, server role and region
inline constexpr std::uint16_t kDefaultPort = 7777;

/// ENet channels: operations, properties, calls and creations in order; state streams newest-wins.
inline constexpr std::uint8_t kReliableChannel = 0;
inline constexpr std::uint8_t kStreamChannel = 1;
inline constexpr std::size_t kChannelCount = 2;

/// ENet's own caps, far below its 32 MiB defaults.
inline constexpr std::size_t kMaxPacketBytes = 64 * 1024;
inline constexpr std::size_t kMaxQueuedBytes = 1024 * 1024;

/// Sizes a decoder accepts at most; the server's limits (ServerOptions) are at or below these.
namespace wire {
inline constexpr std::size_t kMaxName = 128;      ///< room, lobby, user id (bytes)
inline constexpr std::size_t kMaxToken = 64;      ///< a place's secret token
inline constexpr std::size_t kMaxNickname = 64;
inline constexpr std::size_t kMaxPath = 256;      ///< template path
inline constexpr std::size_t kMaxMethod = 64;
inline constexpr std::size_t kMaxValues = 64;     ///< call arguments, creation data
inline constexpr std::size_t kMaxProperties = 256;
inline constexpr std::size_t kMaxText = 512;      ///< refusal and failure messages
inline constexpr std::size_t kMaxStreamValues = 256; ///< values in one state update
inline constexpr std::size_t kMaxTicket = 1024;   ///< a lobby's signed join ticket
inline constexpr std::size_t kMaxHost = 255;      ///< a host name or address
} // namespace wire

/// Views owned by a player are numbered actor × 1000 + n; room-owned views use 1..999.
inline constexpr std::int32_t kViewsPerActor = 1000;

enum class ClientMsg : std::uint8_t {
    Hello = 1,
    JoinLobby = 2,
    LeaveLobby = 3,
    CreateRoom = 4,
    JoinRoom = 5,
    JoinRandomRoom = 6,
    LeaveRoom = 7,
    SetProperties = 8,
    SetNickname = 9,
    SetRoomFlags = 10,
    Instantiate = 11,
    Destroy = 12,
    Call = 13,
    Stream = 14,
    SetRegion = 15,
    TicketJoin = 16,
};

enum class ServerMsg : std::uint8_t {
    Refused = 128,
    Welcome = 129,
    LobbyJoined = 130,
    LobbyLeft = 131,
    OpFailed = 132,
    RoomJoined = 133,
    RoomPlayer = 134,
    RoomLeft = 135,
    PlayerEntered = 136,
    PlayerLeft = 137,
    PlayerRemoved = 138,
    PropertiesChanged = 139,
    NicknameChanged = 140,
    RoomFlagsChanged = 141,
    Instantiated = 142,
    Destroyed = 143,
    CallRelay = 144,
    StreamRelay = 145,
    Notice = 146,
    WriteResult = 147,
    Redirect = 148,
};

/// 16-bit result codes of failed operations and refusals.
namespace code {
inline constexpr std::int16_t NoRandomMatch = 32760;    ///< no open, visible room with a free place
inline constexpr std::int16_t RoomDoesNotExist = 32758;
inline constexpr std::int16_t RoomFull = 32750;
inline constexpr std::int16_t RoomClosed = 32751;
inline constexpr std::int16_t RoomNameTaken = 32752;
inline constexpr std::int16_t TooManyRooms = 32753;
inline constexpr std::int16_t InvalidRequest = 32754;  ///< wrong state for this operation
inline constexpr std::int16_t LimitExceeded = 32755;   ///< a size or count limit
inline constexpr std::int16_t Forbidden = 32756;       ///< not this client's to do
inline constexpr std::int16_t RateLimited = 32757;
inline constexpr std::int16_t Malformed = 32749;
inline constexpr std::int16_t ProtocolMismatch = 32748;
inline constexpr std::int16_t ExpectationFailed = 32747; ///< a checked write found another value
inline constexpr std::int16_t NoServer = 32746;        ///< the lobby knows no room server to send the player to
inline constexpr std::int16_t TicketRefused = 32745;   ///< a forged, reused, expired or misdirected ticket
} // namespace code

/// The data word of an ENet disconnect sent by the server (0 means none was sent: a time-out).
enum class DisconnectReason : std::uint32_t {
    None = 0,
    ClientLeft = 1,
    ServerShutdown = 2,
    ProtocolMismatch = 3,
    ServerTimeout = 4,
    Kicked = 5,
    ServerFull = 6,
};

/// Which operation an OpFailed answers.
enum class Operation : std::uint8_t { JoinLobby = 1, CreateRoom = 2, JoinRoom = 3, JoinRandomRoom = 4, LeaveRoom = 5 };

/// What answers a Hello: a room server, or a lobby that sends players on to one.
enum class ServerRole : std::uint8_t { Room = 0, Lobby = 1 };

enum class CallTarget : std::uint8_t { All = 0, Others = 1 };

} // namespace zd::net
