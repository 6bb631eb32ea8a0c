// The wire protocol: every message survives a round trip, and no damaged input is ever
// read past its end or accepted.
#include "platform/net/ClientSettings.h"
#include "platform/net/MessageCodec.h"
#include "platform/net/StreamReader.h"
#include "platform/net/StreamWriter.h"

#include <gtest/gtest.h>

namespace zd::net {
namespace {

PropertyTable sampleTable() {
    return {{"Kills", Value(3)},           {"car_path", Value("Vehicles/G63")}, {"car_color_r", Value(0.5f)},
            {"destroyed", Value()},        {"robot_destroyed", Value(false)},  {"car_position", Value(Vec3{1, 2, 3})},
            {"spin", Value(Quat{0, 0, 1, 0})}};
}

std::vector<msg::ClientMessage> everyClientMessage() {
    static const std::uint8_t payload[] = {3, 0, 0, 128, 63};
    return {msg::Hello{kProtocolMagic, kProtocolVersion, "user-1", "Driver"},
            msg::JoinLobby{"Arena"},
            msg::LeaveLobby{},
            msg::CreateRoom{"", RoomOptions{4, true, false, 4000, 5000}},
            msg::JoinRoom{"room-1", "0123abcd"},
            msg::JoinRandomRoom{},
            msg::LeaveRoom{true},
            msg::SetProperties{2, sampleTable()},
            msg::SetNickname{"Zed"},
            msg::SetRoomFlags{false, true},
            msg::Instantiate{1001, "ResponsibleCard", {1, 2, 3}, {0, 0.7f, 0, 0.7f}, {Value(7), Value("x")}},
            msg::Destroy{1001},
            msg::Call{1001, CallTarget::All, "receiveDamageRPC", {Value(10.5f), Value(2)}},
            msg::Stream{1001, payload},
            msg::SetRegion{"eu"},
            msg::TicketJoin{"7a.9f", Operation::CreateRoom, "Night", "0123abcd", RoomOptions{4, true, true, 4000, 5000},
                            "Arena"}};
}

std::vector<msg::ServerMessage> everyServerMessage() {
    static const std::uint8_t payload[] = {1, 1};
    return {msg::Refused{code::ProtocolMismatch, "speak version 1"},
            msg::Welcome{kProtocolVersion, 123456, "user-1"},
            msg::Welcome{kProtocolVersion, 1, "user-2", ServerRole::Lobby, "us"},
            msg::LobbyJoined{"Arena"},
            msg::LobbyLeft{},
            msg::OpFailed{Operation::JoinRandomRoom, code::NoRandomMatch, "no room"},
            msg::RoomJoined{"room-1", RoomOptions{}, true, false, 1, 2, 3, 4, sampleTable(), "5f3a"},
            msg::RoomPlayer{{2, "Zed", true, sampleTable()}},
            msg::RoomLeft{},
            msg::PlayerEntered{{3, "Ann", false, {}}},
            msg::PlayerLeft{1, true, 2},
            msg::PlayerRemoved{1},
            msg::PropertiesChanged{0, 2, sampleTable()},
            msg::NicknameChanged{2, "Zed"},
            msg::RoomFlagsChanged{false, false},
            msg::Instantiated{2, 0, 99, "ResponsibleBotCard", {4, 5, 6}, {}, {}},
            msg::Destroyed{2},
            msg::CallRelay{2, 1001, 99, "doDeathRPC", {Value(0)}},
            msg::StreamRelay{2, 1001, 99, payload},
            msg::Notice{code::Forbidden, "not yours"},
            msg::Redirect{Operation::JoinRandomRoom, Operation::JoinRoom, "10.0.0.7", 7801, "room-1", "7a.9f"}};
}

TEST(Protocol, EveryMessageSurvivesARoundTrip) {
    for (const auto& m : everyClientMessage()) {
        auto bytes = encodeClient(m);
        auto back = decodeClientMessage(bytes);
        ASSERT_TRUE(back.ok()) << "client type " << int(bytes[0]) << ": " << back.error();
        EXPECT_EQ(encodeClient(*back), bytes) << "client type " << int(bytes[0]);
    }
    for (const auto& m : everyServerMessage()) {
        auto bytes = encodeServer(m);
        auto back = decodeServerMessage(bytes);
        ASSERT_TRUE(back.ok()) << "server type " << int(bytes[0]) << ": " << back.error();
        EXPECT_EQ(encodeServer(*back), bytes) << "server type " << int(bytes[0]);
    }
}

TEST(Protocol, DecodedValuesKeepTheirTypes) {
    auto bytes = encode(msg::SetProperties{0, sampleTable()});
    auto back = decodeClientMessage(bytes);
    ASSERT_TRUE(back.ok());
    const auto& table = std::get<msg::SetProperties>(*back).changes;
    EXPECT_EQ(table, sampleTable());
    EXPECT_EQ(table.at("Kills").get<float>(), nullptr) << "an int never reads as a float";
    EXPECT_TRUE(table.at("destroyed").isAbsent());
}

/// Every prefix shorter than `keep` bytes of each message must fail to decode.
template <class Message, class Decode, class Keep>
void expectTruncationsRefused(const std::vector<Message>& messages, Decode decode, Keep keep) {
    for (const auto& m : messages) {
        auto bytes = std::visit([](const auto& x) { return encode(x); }, m);
        for (std::size_t n = 0; n < keep(m, bytes.size()); ++n) {
            // A copy of exactly n bytes, so a read past the end is caught by the sanitizers too.
            std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_FALSE(decode(cut).ok()) << "type " << int(bytes[0]) << " cut to " << n;
        }
    }
}

TEST(Protocol, EveryTruncationIsRefusedWithoutReadingPastTheEnd) {
    // Streams end with an open-ended payload, so only their fixed part can be cut short.
    expectTruncationsRefused(everyClientMessage(), decodeClientMessage, [](const auto& m, std::size_t size) {
        return std::holds_alternative<msg::Stream>(m) ? std::size_t{5} : size;
    });
    expectTruncationsRefused(everyServerMessage(), decodeServerMessage, [](const auto& m, std::size_t size) {
        return std::holds_alternative<msg::StreamRelay>(m) ? std::size_t{13} : size;
    });
}

TEST(Protocol, DamagedInputIsRefused) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    auto call = encode(msg::Call{1001, CallTarget::Others, "m", {}});
    auto withTrailer = call;
    withTrailer.push_back(0);
    auto badTarget = call;
    badTarget[5] = 7; // the call target byte
    auto leave = encode(msg::LeaveRoom{true});
    leave[1] = 2; // a bool that is neither 0 nor 1
    auto props = encode(msg::SetProperties{0, {{"k", Value(1)}}});
    props[10] = 9; // the value's type tag
    auto hugeCount = encode(msg::SetProperties{0, {}});
    hugeCount[5] = 0xFF;
    hugeCount[6] = 0xFF;
    // Two entries written by hand: the same key twice, and two keys out of order.
    auto twoEntries = [](const char* first, const char* second) {
        ByteWriter w;
        w.u8(static_cast<std::uint8_t>(ClientMsg::SetProperties));
        w.i32(0);
        w.u16(2);
        for (const char* key : {first, second}) {
            w.string(key);
            writeValue(w, Value(1));
        }
        w.u16(0); // no expected values
        w.u32(0); // no answer wanted
        return w.take();
    };
    auto duplicate = twoEntries("k", "k");
    auto unordered = twoEntries("b", "a");
    EXPECT_TRUE(decodeClientMessage(twoEntries("a", "b")).ok()) << "the hand-written form itself is sound";
    const Case cases[] = {
        {"empty", {}},
        {"unknown type", {77, 1, 2}},
        {"a server message sent as a client one", encode(msg::CallRelay{1, 1001, 0, "m", {}})},
        {"trailing bytes", withTrailer},
        {"call target out of range", badTarget},
        {"bool out of range", leave},
        {"unknown value tag", props},
        {"count larger than the input", hugeCount},
        {"repeated property key", duplicate},
        {"property keys out of order", unordered},
    };
    for (const auto& c : cases) EXPECT_FALSE(decodeClientMessage(c.bytes).ok()) << c.what;
}

TEST(Protocol, StreamReadsBackInWriteOrder) {
    StreamWriter out;
    out.writeFloat(99.5f);
    out.writeInt(3);
    out.writeBool(true);
    out.writeVec3({1, 2, 3});
    out.writeQuat({0, 0.7f, 0, 0.7f});
    EXPECT_EQ(out.count(), 5u);
    EXPECT_TRUE(isValidStreamPayload(out.bytes(), 5));
    EXPECT_FALSE(isValidStreamPayload(out.bytes(), 4)) << "more values than allowed";

    StreamReader in(out.bytes());
    EXPECT_EQ(in.readFloat(), 99.5f);
    EXPECT_EQ(in.readInt(), 3);
    EXPECT_TRUE(in.readBool());
    EXPECT_EQ(in.readVec3(), (Vec3{1, 2, 3}));
    EXPECT_EQ(in.readQuat(), (Quat{0, 0.7f, 0, 0.7f}));
    EXPECT_TRUE(in.ok());
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.readFloat(-1.0f), -1.0f) << "past the end reads the fallback";
    EXPECT_FALSE(in.ok());
}

TEST(Protocol, StreamReaderOutOfStepFails) {
    StreamWriter out;
    out.writeInt(7);
    StreamReader in(out.bytes());
    EXPECT_EQ(in.readFloat(5.0f), 5.0f);
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(in.readInt(), 0) << "a failed reader stays failed";
}

TEST(Protocol, StreamPayloadCheckRefusesDamage) {
    StreamWriter out;
    out.writeVec3({1, 2, 3});
    std::vector<std::uint8_t> bytes = out.bytes();
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 1);
    std::vector<std::uint8_t> badTag = bytes;
    badTag[0] = 4; // strings have no place in a stream
    std::vector<std::uint8_t> badBool = {1, 5};
    EXPECT_TRUE(isValidStreamPayload({}, 8));
    EXPECT_FALSE(isValidStreamPayload(cut, 8));
    EXPECT_FALSE(isValidStreamPayload(badTag, 8));
    EXPECT_FALSE(isValidStreamPayload(badBool, 8));
}

TEST(ClientSettings, ServerAddressIsHostAndPort) {
    ClientSettings s;
    EXPECT_TRUE(s.setServer("10.0.0.5:9000").ok());
    EXPECT_EQ(s.host, "10.0.0.5");
    EXPECT_EQ(s.port, 9000);
    for (const char* bad : {"localhost", ":7777", "host:", "host:0", "host:70000", "host:12x"}) {
        EXPECT_FALSE(s.setServer(bad).ok()) << bad;
        EXPECT_EQ(s.host, "10.0.0.5") << "a bad address leaves the settings alone";
    }
}

} // namespace
} // namespace zd::net
