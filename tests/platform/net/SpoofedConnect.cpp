/*
 * Writes an ENet connect datagram field by field and sends it through a plain UDP socket bound to
 * the chosen source address. No ENet host runs on this side, so nothing answers the server's
 * reply. The result says only that the bind worked and the system took the whole datagram, not
 * that the server accepted it.
 */
#include "SpoofedConnect.h"

#include "platform/net/Protocol.h"

#include <arpa/inet.h>
#include <enet/protocol.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace zd::net::test {

bool sendHalfOpenConnect(std::uint16_t port, const std::string& from, std::uint32_t connectId) {
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    // The source port stays 0, so bind picks a free one.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);

    // The header (peer id "none yet", with a sent time) and one CONNECT command, as ENet sends it.
    struct [[gnu::packed]] {
        // These bytes go out exactly as they lie in memory, so the struct is packed and multi-byte
        // numbers are put in network order.
        std::uint16_t peerId, sentTime;
        ENetProtocolConnect connect;
    } d{};
    // The flag shares the field with the peer id and tells the receiver that a sent time follows.
    d.peerId = htons(static_cast<std::uint16_t>(ENET_PROTOCOL_MAXIMUM_PEER_ID) |
                     static_cast<std::uint16_t>(ENET_PROTOCOL_HEADER_FLAG_SENT_TIME));
    d.sentTime = htons(1);
    d.connect.header.command = static_cast<std::uint8_t>(ENET_PROTOCOL_COMMAND_CONNECT) |
                               static_cast<std::uint8_t>(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE);
    // ENet uses channel 0xFF for commands that concern the whole connection.
    d.connect.header.channelID = 0xFF;
    d.connect.header.reliableSequenceNumber = htons(1);
    d.connect.outgoingPeerID = htons(0);
    d.connect.incomingSessionID = 0xFF;
    d.connect.outgoingSessionID = 0xFF;
    d.connect.mtu = htonl(1392);
    d.connect.windowSize = htonl(32768);
    d.connect.channelCount = htonl(kChannelCount);
    d.connect.packetThrottleInterval = htonl(5000);
    d.connect.packetThrottleAcceleration = htonl(2);
    d.connect.packetThrottleDeceleration = htonl(2);
    // ENet treats this id as an opaque token, so it is copied without a byte-order change.
    d.connect.connectID = connectId;
    d.connect.data = htonl(kProtocolMagic);
    bool sent = bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                sendto(fd, &d, sizeof d, 0, reinterpret_cast<sockaddr*>(&server), sizeof server) ==
                    static_cast<ssize_t>(sizeof d);
    close(fd);
    return sent;
}

} // namespace zd::net::test
