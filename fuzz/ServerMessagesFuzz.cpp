// Fuzzes the room server's message handling: arbitrary bytes from several clients of a
// live room go through the decoder and the room logic. Nothing may crash, and everything
// the server sends back must decode.
//
// Input: records of [peer (1 byte)] [channel (1 byte)] [length (2 bytes)] [message bytes].
// Peer values 0..3 speak, 4..7 disconnect peer (value - 4); time moves a little per record.
#include "arena-server/ServerCore.h"

#include "platform/core/Log.h"
#include "platform/net/MessageCodec.h"

#include <cstdio>
#include <cstdlib>

namespace {

using namespace zd;
using namespace zd::net;
using namespace zd::server;

class CheckingTransport : public Transport {
public:
    void send(PeerId, std::uint8_t, std::span<const std::uint8_t> bytes) override { check(bytes); }
    void sendMany(std::span<const PeerId>, std::uint8_t, std::span<const std::uint8_t> bytes) override {
        check(bytes);
    }
    void disconnect(PeerId, DisconnectReason) override {}

private:
    static void check(std::span<const std::uint8_t> bytes) {
        auto decoded = decodeServerMessage(bytes);
        if (!decoded.ok()) {
            std::fprintf(stderr, "the server sent a message no client can read: %s\n", decoded.error().c_str());
            std::abort();
        }
    }
};

void checkRoundTrip(std::span<const std::uint8_t> bytes) {
    auto decoded = decodeClientMessage(bytes);
    if (!decoded.ok()) return;
    auto again = encodeClient(*decoded);
    if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end())) {
        std::fprintf(stderr, "a decoded message does not encode back to the same bytes\n");
        std::abort();
    }
}

template <class M> void say(ServerCore& core, PeerId peer, const M& m) {
    auto bytes = encode(m);
    core.onMessage(peer, std::is_same_v<M, msg::Stream> ? kStreamChannel : kReliableChannel, bytes);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    log::setQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckingTransport transport;
    ServerOptions options;
    options.maxRooms = 4;
    ServerCore core(options, transport);
    std::uint64_t now = 1000;
    core.setTime(now);

    // A room with an owner, a guest, objects of both kinds; peer 2 has said hello, peer 3 nothing.
    for (PeerId p = 1; p <= 4; ++p) core.onConnect(p, "fuzz:" + std::to_string(p));
    for (PeerId p = 1; p <= 3; ++p) say(core, p, msg::Hello{kProtocolMagic, kProtocolVersion, "", "p"});
    say(core, 1, msg::CreateRoom{"fuzz", RoomOptions{4, true, true, 2000, 1000}});
    say(core, 1, msg::Instantiate{1, "WaypointsContainer", {}, {}, {}});
    say(core, 1, msg::Instantiate{1001, "ResponsibleCard", {}, {}, {}});
    say(core, 2, msg::JoinRoom{"fuzz", ""});
    say(core, 2, msg::Instantiate{2001, "ResponsibleCard", {}, {}, {}});

    std::span<const std::uint8_t> in(data, size);
    while (in.size() >= 4) {
        std::uint8_t who = in[0] & 7;
        std::uint8_t channel = in[1] & 1;
        std::size_t length = std::min<std::size_t>(in[2] | (in[3] << 8), in.size() - 4);
        auto bytes = in.subspan(4, length);
        in = in.subspan(4 + length);
        now += 1 + (in.size() & 63) * 10;
        core.setTime(now);
        if (who >= 4) {
            core.onDisconnect(who - 4 + 1, (who & 1) ? 0 : 3000);
        } else {
            checkRoundTrip(bytes);
            core.onMessage(who + 1, channel, bytes);
        }
        core.tick();
    }
    core.setTime(now + 60'000);
    core.tick();
    return 0;
}
