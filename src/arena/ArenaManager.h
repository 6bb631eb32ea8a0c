// The arena's connection and room life cycle: connect, join the lobby, join a random
// room or create one, publish the car description, claim a start position, create the
// cards, follow players coming and going, hand the robot to a new master, take a place
// back after a lost connection, and disconnect. It is also the factory of the room's
// networked objects on this client.
#pragma once

#include "arena/ArenaConnection.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Hook.h"
#include "platform/core/Object.h"
#include "platform/net/Client.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zd {
class ResourceStore;
}

namespace ZantorGames {

class LocalVehicle;
class LocalWayContainer;

class ArenaManager : public zd::Component, public zd::net::ClientListener, public zd::net::ObjectFactory {
public:
    /// Where the match stands, as the player is told.
    enum class Phase { Idle, Connecting, JoiningLobby, Matchmaking, Creating, InRoom, NoConnection };

    /// The game's arena manager (the last one created, while it lives).
    static ArenaManager* instance() { return _instance.get(); }
    /// The options of every room this client creates.
    static zd::net::RoomOptions roomOptions();
    /// The card and way-container templates, for the object factory.
    static void registerTemplates(zd::ResourceStore& resources);

    /// Raised after the room is joined, with its player count.
    zd::Event<int>& onJoinedRoomEvent() { return _onJoined; }

    std::vector<zd::Ref<zd::GameObject>> startPositions;
    std::vector<zd::Ref<zd::GameObject>> robotTransform;
    bool isMasterClient = false;
    int startPosIndex = 0;
    std::shared_ptr<zd::net::NetworkView> robotPV;
    std::shared_ptr<zd::net::NetworkView> waypointPV;
    /// The master's searching way container.
    zd::Ref<LocalWayContainer> wayContainer;
    /// Shows the no-connection page (set by the session; logged when unset).
    std::function<void()> showNoConnection;

    /// The client this manager speaks through: the game's shared one unless a test gives its own.
    zd::net::Client& client() const { return *_client; }
    void useClient(zd::net::Client& client);

    void setArena();
    void unSetArena();
    void ConnectToServer();
    void Disconnect();

    bool RobotIsDestroyed() const;
    const zd::net::Player* MasterPlayer() const;
    LocalVehicle* localRobot() const;
    Phase phase() const { return _phase; }
    /// One line for the player about the phase ("" once the match runs with company).
    std::string statusText() const;
    /// The local player's card (null before it exists).
    zd::GameObject* playerCard() const;
    /// The card of a view, if this client built one.
    zd::GameObject* cardOf(std::int32_t viewId) const;
    /// Every card this client built, by view id.
    const std::map<std::int32_t, zd::Ref<zd::GameObject>>& cards() const { return _cards; }
    /// The place this client left in a room, while the room still keeps it.
    static const ArenaPlace* keptPlace(const zd::net::Client& client);

    void awake() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;

    // The networking package's events.
    void onConnectedToMaster() override;
    void onDisconnected(zd::net::DisconnectCause cause) override;
    void onJoinedLobby() override;
    void onLeftLobby() override;
    void onJoinedRoom() override;
    void onLeftRoom() override;
    void onJoinRandomFailed(std::int16_t code, const std::string& message) override;
    void onJoinRoomFailed(std::int16_t code, const std::string& message) override;
    void onCreateRoomFailed(std::int16_t code, const std::string& message) override;
    void onPlayerEnteredRoom(const zd::net::Player& player) override;
    void onPlayerLeftRoom(const zd::net::Player& player) override;
    void onRoomPropertiesUpdate(const zd::net::PropertyTable& changed) override;
    void onPlayerPropertiesUpdate(const zd::net::Player& player, const zd::net::PropertyTable& changed) override;

    void onInstantiate(zd::net::NetworkView& view, const zd::net::Instantiation& what) override;
    void onDestroy(zd::net::NetworkView& view) override;

private:
    void info(const std::string& text) const;
    void setCustomProperties(int);
    void spawnNetraCard(int);
    /// Claims the first free start position from `index` on, then creates the card there.
    void claimFrom(int index);
    void createPlayerCard();
    void restorePlace(const ArenaPlace& place);
    void rememberPlace();
    void getRobotCustomProps();
    /// Drives every living robot from now on (this client became the master).
    void takeControlOnRobots();
    void takeControlOnRobot(zd::GameObject& card);
    void clearCards();
    void findMarkers();
    zd::GameObject* platformOf(int startIndex) const;

    zd::net::Client* _client = nullptr;
    Phase _phase = Phase::Idle;
    zd::Event<int> _onJoined;
    std::vector<zd::Registration> _joinHandlers;
    std::map<std::int32_t, zd::Ref<zd::GameObject>> _cards;
    bool _rejoining = false;
    bool _reconnecting = false;
    ArenaPlace _restore;
    bool _hasRestore = false;
    static inline zd::Ref<ArenaManager> _instance;
};

} // namespace ZantorGames
