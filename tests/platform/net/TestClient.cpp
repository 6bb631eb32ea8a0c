/*
 * Turns each callback of a network client into one line of text, so that a test can check what
 * happened, and in what order, by comparing strings. The callbacks append to one shared list;
 * those that report a refusal or a disconnect also keep the raw code or cause, which stays in
 * place when the list is cleared. The pump helpers service the given clients in turn on the
 * calling thread and test the condition after each round.
 */
#include "TestClient.h"

#include <algorithm>
#include <fmt/format.h>
#include <thread>

namespace zd::net::test {
namespace {

// Joins the keys in the table's own order and marks entries whose value is absent: a set "a" and
// an absent "b" give "a,b=absent". An empty table gives an empty string.
std::string keys(const PropertyTable& t) {
    std::string out;
    for (const auto& [k, v] : t) out += (out.empty() ? "" : ",") + k + (v.isAbsent() ? "=absent" : "");
    return out;
}

} // namespace

// The client receives this object's address twice, as listener and as factory, so a copy of the
// object would not be the one registered.
TestClient::TestClient(std::uint16_t port, std::string nickname) {
    client.settings().port = port;
    client.settings().nickname = std::move(nickname);
    client.settings().timeoutMs = 2000;
    client.addListener(this);
    client.setObjectFactory(this);
}

// Compares whole strings: "player-left 2" does not match a recorded "player-left 2 inactive".
bool TestClient::saw(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
}

void TestClient::onConnectedToMaster() { events.push_back("ready"); }
void TestClient::onDisconnected(DisconnectCause cause) {
    lastCause = cause;
    events.push_back(fmt::format("disconnected {}", toString(cause)));
}
void TestClient::onJoinedLobby() { events.push_back("joined-lobby"); }
void TestClient::onCreatedRoom() { events.push_back("created-room"); }
void TestClient::onJoinedRoom() { events.push_back("joined-room"); }
void TestClient::onLeftRoom() { events.push_back("left-room"); }
void TestClient::onJoinRandomFailed(std::int16_t code, const std::string&) {
    lastCode = code;
    events.push_back(fmt::format("join-random-failed {}", code));
}
void TestClient::onJoinRoomFailed(std::int16_t code, const std::string&) {
    lastCode = code;
    events.push_back(fmt::format("join-room-failed {}", code));
}
void TestClient::onCreateRoomFailed(std::int16_t code, const std::string&) {
    lastCode = code;
    events.push_back(fmt::format("create-room-failed {}", code));
}
void TestClient::onPlayerEnteredRoom(const Player& p) { events.push_back(fmt::format("player-entered {}", p.actorNumber)); }
void TestClient::onPlayerLeftRoom(const Player& p) {
    events.push_back(fmt::format("player-left {}{}", p.actorNumber, p.isInactive ? " inactive" : ""));
}
void TestClient::onMasterClientSwitched(const Player& p) { events.push_back(fmt::format("master {}", p.actorNumber)); }
void TestClient::onRoomPropertiesUpdate(const PropertyTable& changed) {
    events.push_back(fmt::format("room-props {}", keys(changed)));
}
void TestClient::onPlayerPropertiesUpdate(const Player& p, const PropertyTable& changed) {
    events.push_back(fmt::format("player-props {} {}", p.actorNumber, keys(changed)));
}
void TestClient::onRequestRefused(std::int16_t code, const std::string&) {
    lastCode = code;
    events.push_back(fmt::format("refused {}", code));
}
void TestClient::onInstantiate(NetworkView& view, const Instantiation& what) {
    events.push_back(fmt::format("created {} {}", view.viewId(), what.path));
}
void TestClient::onDestroy(NetworkView& view) { events.push_back(fmt::format("destroyed {}", view.viewId())); }

bool pumpUntil(const std::vector<TestClient*>& clients, const std::function<bool()>& done,
               std::chrono::milliseconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        for (TestClient* c : clients) c->client.service();
        // Tested after servicing and before the clock, so a condition met in the last round still
        // counts, and a zero time-out still gets one round.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void pumpFor(const std::vector<TestClient*>& clients, std::chrono::milliseconds time) {
    // The condition is never true, so the full time is spent and the false result is expected.
    pumpUntil(clients, [] { return false; }, time);
}

RoomOptions arenaRoom(std::int32_t playerTtlMs, std::int32_t emptyRoomTtlMs) {
    RoomOptions o;
    o.maxPlayers = 4;
    o.visible = true;
    o.open = true;
    o.playerTtlMs = playerTtlMs;
    o.emptyRoomTtlMs = emptyRoomTtlMs;
    return o;
}

} // namespace zd::net::test
