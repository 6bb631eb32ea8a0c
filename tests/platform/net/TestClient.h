// A client under test: the real Client, with a listener and an object factory that
// write down every event in order, and helpers to drive several clients at once.
#pragma once

#include "platform/net/Client.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zd::net::test {

class TestClient : public ClientListener, public ObjectFactory {
public:
    TestClient(std::uint16_t port, std::string nickname);

    Client client;
    /// "joined-room", "player-entered 2", "created 1001 Card", ... in the order they happened.
    std::vector<std::string> events;
    DisconnectCause lastCause = DisconnectCause::None;
    std::int16_t lastCode = 0;

    bool saw(const std::string& event) const;
    void clearEvents() { events.clear(); }

    void onConnectedToMaster() override;
    void onDisconnected(DisconnectCause cause) override;
    void onJoinedLobby() override;
    void onCreatedRoom() override;
    void onJoinedRoom() override;
    void onLeftRoom() override;
    void onJoinRandomFailed(std::int16_t code, const std::string&) override;
    void onJoinRoomFailed(std::int16_t code, const std::string&) override;
    void onCreateRoomFailed(std::int16_t code, const std::string&) override;
    void onPlayerEnteredRoom(const Player& p) override;
    void onPlayerLeftRoom(const Player& p) override;
    void onMasterClientSwitched(const Player& p) override;
    void onRoomPropertiesUpdate(const PropertyTable& changed) override;
    void onPlayerPropertiesUpdate(const Player& p, const PropertyTable& changed) override;
    void onRequestRefused(std::int16_t code, const std::string&) override;
    void onInstantiate(NetworkView& view, const Instantiation& what) override;
    void onDestroy(NetworkView& view) override;
};

/// Services every client about once a millisecond until `done` holds; false on time-out.
bool pumpUntil(const std::vector<TestClient*>& clients, const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));
/// Services every client for a while (to let things that must not happen show up).
void pumpFor(const std::vector<TestClient*>& clients, std::chrono::milliseconds time);

/// The room options the arena uses, with time-outs that can be shortened for a test.
RoomOptions arenaRoom(std::int32_t playerTtlMs = 4000, std::int32_t emptyRoomTtlMs = 5000);

} // namespace zd::net::test
