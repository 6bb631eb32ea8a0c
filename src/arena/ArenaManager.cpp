/*
 * Runs a client's arena session from connecting to leaving. The connection callbacks move _phase
 * on and issue the next request, leading from ConnectToServer through the lobby and matchmaking to
 * onJoinedRoom, where a newcomer publishes properties, claims a start position and creates a card.
 * Network creations become objects in _cards, keyed by view id, which the master hand-over and the
 * clean-up also use. The places kept per client outlive the manager, so a player who drops out can
 * take the same place back while the room still holds it.
 */
#include "arena/ArenaManager.h"

#include "arena/ArenaCards.h"
#include "arena/ArenaDashboardUI.h"
#include "arena/ArenaProperties.h"
#include "arena/ArenaRobotPilot.h"
#include "arena/ArenaRobots.h"
#include "arena/ArenaSeatRobots.h"
#include "arena/ArenaStartPositionScript.h"
#include "arena/ArenaWayContainers.h"
#include "arena/BarriersDetection.h"
#include "arena/LocalVehicle.h"
#include "arena/RemoteVehicle.h"
#include "arena/VehicleStream.h"
#include "data/CarData.h"
#include "data/Enums.h"
#include "data/GameData.h"
#include "data/PlayerData.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/AIController.h"
#include "platform/vehicle/CarController.h"

#include <algorithm>

namespace ZantorGames {

using zd::net::Value;
using VehicleStream::fromNet;
using VehicleStream::toNet;

namespace {

constexpr const char* kLobby = "Arena";

// Static, so a place survives the manager that stored it and can be found by a later session using
// the same client.
std::map<const zd::net::Client*, ArenaPlace>& places() {
    static std::map<const zd::net::Client*, ArenaPlace> kept;
    return kept;
}

zd::GameObject* namedObject(const char* name) {
    auto* o = zd::GameObject::create(name);
    return o;
}

} // namespace

zd::net::RoomOptions ArenaManager::roomOptions() {
    zd::net::RoomOptions o;
    o.maxPlayers = 4;
    o.visible = true;
    o.open = true;
    // This time also limits a rejoin, because rememberPlace copies it into the kept place. The
    // empty room lives a second longer, so a lone player's room is still there for the whole of
    // that player's time.
    o.playerTtlMs = 4000;
    o.emptyRoomTtlMs = 5000;
    return o;
}

// Runs again for every network creation, so each template is registered just when the store does
// not have it yet. The robot's car also needs the Dodge template; while that is absent, a later
// call tries again.
void ArenaManager::registerTemplates(zd::ResourceStore& resources) {
    if (!resources.hasTemplate(ArenaTemplates::playerCard))
        resources.registerTemplate(ArenaTemplates::playerCard, [] {
            auto* card = namedObject(ArenaTemplates::playerCard);
            card->addComponent<InstantiationResponsibleScript>();
            return card;
        });
    if (!resources.hasTemplate(ArenaTemplates::robotCard))
        resources.registerTemplate(ArenaTemplates::robotCard, [] {
            auto* card = namedObject(ArenaTemplates::robotCard);
            card->addComponent<InstantiationBotResponsibleScript>();
            return card;
        });
    if (!resources.hasTemplate(ArenaTemplates::wayContainer))
        resources.registerTemplate(ArenaTemplates::wayContainer, [] {
            auto* container = namedObject(ArenaTemplates::wayContainer);
            container->addComponent<WayContainerResponsible>();
            return container;
        });
    // The robot drives the arena's Dodge, never customised.
    if (!resources.hasTemplate(ArenaTemplates::robotCar) && resources.hasTemplate("Vehicles/Dodge"))
        resources.registerTemplate(ArenaTemplates::robotCar, [&resources] {
            zd::GameObject* car = resources.instantiate("Vehicles/Dodge", zd::vec3(0), zd::kIdentity);
            if (!car) return car;
            car->setName("bot");
            car->setTag("ArenaBot");
            auto* ai = car->addComponent<zd::AIController>();
            ai->navigationMode = zd::AIController::NavigationMode::Hunt;
            ai->targetTag.clear();
            addBarrierDetectors(*car);
            return car;
        });
}

void ArenaManager::awake() {
    _instance = this;
    // The robots' driving and, on the master, the seat robots.
    gameObject().addComponent<ArenaRobotPilot>()->manager = this;
    gameObject().addComponent<ArenaSeatRobots>()->manager = this;
    // A client handed over through useClient before awake is kept; otherwise the manager takes the
    // shared one.
    if (!_client) useClient(ArenaConnection::shared());
}

void ArenaManager::useClient(zd::net::Client& client) {
    if (_client) {
        // The old client must lose both registrations before it is replaced, or it would go on
        // calling this manager for a connection the manager no longer follows.
        _client->removeListener(this);
        _client->setObjectFactory(nullptr);
    }
    _client = &client;
    _client->addListener(this);
    _client->setObjectFactory(this);
}

void ArenaManager::onDestroy() {
    unSetArena();
    // A session that ends by any road leaves the room, keeping the place for a while.
    if (_client && (_client->inRoom() || _client->state() != zd::net::ClientState::Disconnected)) Disconnect();
    // Disconnect has cleared the cards already when it ran. This call covers a client that was
    // disconnected before, and a second pass over an empty map does nothing.
    clearCards();
    if (_client) {
        _client->removeListener(this);
        _client->setObjectFactory(nullptr);
    }
    // A newer manager may have put itself here in awake, and its entry must stay.
    if (_instance.get() == this) _instance = nullptr;
}

void ArenaManager::info(const std::string& text) const { zd::log::info("arena: {}", text); }

// Markers are numbered from 0 and the search stops at the first gap: with 0, 1 and 3 in the scene,
// just 0 and 1 are found. A list that already has entries is left as it is.
void ArenaManager::findMarkers() {
    if (startPositions.empty())
        for (int i = 0;; ++i) {
            auto* s = zd::GameObject::find("ArenaStartPosition_" + std::to_string(i));
            if (!s) break;
            startPositions.push_back(s);
        }
    if (robotTransform.empty())
        for (int i = 0;; ++i) {
            auto* r = zd::GameObject::find("RobotSpawn_" + std::to_string(i));
            if (!r) break;
            robotTransform.push_back(r);
        }
}

void ArenaManager::setArena() {
    // Handlers of an earlier call are dropped first, so that a repeated set-up does not publish
    // and spawn twice for one join.
    _joinHandlers.clear();
    // Publishing is subscribed ahead of spawning because the other clients build a player's car
    // from that player's properties.
    _joinHandlers.push_back(_onJoined.subscribe([this](int n) { setCustomProperties(n); }));
    _joinHandlers.push_back(_onJoined.subscribe([this](int n) { spawnNetraCard(n); }));
    findMarkers();
    ConnectToServer();
}

void ArenaManager::unSetArena() { _joinHandlers.clear(); }

void ArenaManager::ConnectToServer() {
    zd::log::info("ConnectToServer");
    info("Connecting to netra server");
    _phase = Phase::Connecting;
    if (client().isConnectedAndReady()) {
        // A client that is already connected has no connection event to come, so the callback is
        // called by hand.
        onConnectedToMaster();
        return;
    }
    // A connection already under way is left to finish; its callback carries on from here.
    if (client().state() != zd::net::ClientState::Disconnected) return;
    // The game's own client picks up --server and --region (and the nearest lobby) here.
    if (&client() == &ArenaConnection::shared()) ArenaConnection::configure(client());
    if (!client().connectUsingSettings()) {
        _phase = Phase::NoConnection;
        if (showNoConnection) showNoConnection();
    }
}

namespace {
std::string serverOf(const zd::net::Client& client) {
    return client.settings().host + ":" + std::to_string(client.settings().port);
}
} // namespace

// Returns the place while it can still be taken back: a place with a 4000 ms time to live counts
// 3.9 s after leaving but not at 4 s, and just on the same host and port. The pointer leads into
// the map, so it must not be used after the entry is erased.
const ArenaPlace* ArenaManager::keptPlace(const zd::net::Client& client) {
    auto it = places().find(&client);
    if (it == places().end() || !it->second.stillKept(std::chrono::steady_clock::now())) return nullptr;
    if (it->second.server != serverOf(client)) return nullptr;
    return &it->second;
}

void ArenaManager::onConnectedToMaster() {
    zd::log::info("arena: connected to the master server");
    if (const ArenaPlace* place = keptPlace(client())) {
        // The room still keeps this player: take the place back rather than start again.
        _rejoining = true;
        _phase = Phase::Matchmaking;
        // True means the request is under way, and onJoinedRoom or onJoinRoomFailed will read
        // _rejoining, which is why the flag is set beforehand. False drops the flag and goes on to
        // the lobby like a newcomer.
        if (client().joinRoom(place->room)) return;
        _rejoining = false;
    }
    gameObject().setName(std::string(nameOf(GameManager::Instance().gameType)));
    _phase = Phase::JoiningLobby;
    client().joinLobby(kLobby);
}

void ArenaManager::onJoinedLobby() {
    zd::log::info("arena: lobby joined");
    info("Joined Lobby");
    _phase = Phase::Matchmaking;
    client().joinRandomRoom();
}

void ArenaManager::onLeftLobby() { zd::log::info("Lefting lobby"); }

// Finding no room to join is an expected outcome: this client then opens one for others to find.
void ArenaManager::onJoinRandomFailed(std::int16_t, const std::string&) {
    info("Joining to random room has failed!, Creating new room...");
    _phase = Phase::Creating;
    client().createRoom("", roomOptions());
}

void ArenaManager::onCreateRoomFailed(std::int16_t code, const std::string& message) {
    zd::log::info("arena: room creation failed");
    info(fmt::format("Creating room was failed {} :: {}", code, message));
    // Creation and random joining fall back on each other, so a failure here leads to another
    // search before the next attempt to create.
    _phase = Phase::Matchmaking;
    client().joinRandomRoom();
}

void ArenaManager::onJoinRoomFailed(std::int16_t code, const std::string& message) {
    zd::log::info("{} join room failed {}", code, message);
    if (_rejoining) {
        // The place is gone (the time to live ran out, or the room with it): a fresh start.
        _rejoining = false;
        // Forgetting the place keeps the next connection from asking for the same room again.
        places().erase(&client());
        _phase = Phase::JoiningLobby;
        client().joinLobby(kLobby);
        return;
    }
    if (code == zd::net::code::RoomDoesNotExist) {
        _phase = Phase::Creating;
        client().createRoom("", roomOptions());
    }
}

void ArenaManager::onJoinedRoom() {
    zd::log::info("arena: room joined");
    auto& net = client();
    isMasterClient = net.isMasterClient();
    net.setNickname(PlayerData::instance() ? PlayerData::instance()->nickname() : std::string("Player"));
    _phase = Phase::InRoom;
    _reconnecting = false;
    const ArenaPlace* place = keptPlace(net);
    // Only a player the room kept still has a description; a stale place makes a newcomer.
    const auto* me = net.localPlayer();
    // The rejoin counts just when the room gave back the same actor number and still has the car
    // path that the player published earlier. Otherwise the player goes through the full join
    // below.
    const bool back = _rejoining && place && place->actor == net.localActorNumber() && me &&
                      me->property(ArenaKeys::carPath) != nullptr;
    _rejoining = false;
    if (back) {
        // Our card, properties and start position are still the room's; the replay brings the card.
        restorePlace(*place);
    } else {
        // The place pointer is dead after this erase, so nothing below may read it.
        places().erase(&net);
        // Runs the handlers subscribed in setArena, which publish the properties and claim a start
        // position. A returning player skips this, as a second card would otherwise be made.
        _onJoined.raise(net.currentRoom() ? net.currentRoom()->playerCount() : 0);
    }
    // An empty Value reads as absent on the score board, so this player no longer counts among the
    // destroyed. It is done for newcomers and returning players alike.
    net.setPlayerProperties(net.localActorNumber(), {{ArenaKeys::destroyed, Value()}});
    ArenaDashboardUI::refresh(net, false);
}

void ArenaManager::restorePlace(const ArenaPlace& place) {
    // A copy is needed because update calls rememberPlace each time and overwrites the stored
    // place, possibly with a new car's full health, before the old values have been applied.
    _restore = place;
    _hasRestore = true;
}

void ArenaManager::onLeftRoom() { zd::log::info("arena: room left"); }

void ArenaManager::setCustomProperties(int) {
    auto* data = GameData::instance();
    LocalVehicle::car = data ? data->getCurrentCarData() : nullptr;
    std::string robotName = "Robot";
    if (data && !data->playerNames.empty())
        robotName = data->playerNames[std::size_t(zd::Random::range(0, int(data->playerNames.size())))];
    ArenaProperties::publishOnJoin(client(), LocalVehicle::car.get(), client().isMasterClient(), robotName);
}

// Tries the marker's script, then a child named "Platform", and last the marker itself. Null is
// left for an index out of range or a marker that no longer exists.
zd::GameObject* ArenaManager::platformOf(int startIndex) const {
    if (startIndex < 0 || startIndex >= int(startPositions.size())) return nullptr;
    auto* start = startPositions[std::size_t(startIndex)].get();
    if (!start) return nullptr;
    if (auto* script = start->getComponent<ArenaStartPositionScript>())
        if (auto* pad = script->getPlatform()) return pad;
    for (auto* child : start->transform().children())
        if (child->gameObject().name() == "Platform") return &child->gameObject();
    return start;
}

void ArenaManager::spawnNetraCard(int) {
    auto& net = client();
    const auto* room = net.currentRoom();
    if (!room) return;
    const int n = room->playerCount();
    const int m = int(startPositions.size());
    if (!robotTransform.empty()) {
        auto* spawn = robotTransform[std::size_t(zd::Random::range(0, int(robotTransform.size())))].get();
        // The order matters to update, which takes view 1 for the way container and view 2 for the
        // robot's card.
        net.instantiateRoomObject(ArenaTemplates::wayContainer, {}, {});
        if (spawn)
            net.instantiateRoomObject(ArenaTemplates::robotCard, toNet(spawn->transform().position()),
                                      toNet(spawn->transform().rotation()));
    }
    // The player count gives the first guess: with four positions the third player starts looking
    // at index 2, and with two positions at index 1. The inner max keeps the clamp's range valid
    // when there are no markers.
    claimFrom(std::clamp(n - 1, 0, std::max(m - 1, 0)));
}

// Searches upward from i and ends in one createPlayerCard call, either here when the positions run
// out or in the reply once a claim holds.
void ArenaManager::claimFrom(int i) {
    const auto* room = client().currentRoom();
    if (!room) return;
    const int m = int(startPositions.size());
    while (i < m && ArenaProperties::intOr(room->properties, ArenaKeys::spawnCardKey(i), 0) != 0) ++i;
    if (i >= m) {
        // Every position is claimed: the card goes where this manager's last claim was.
        createPlayerCard();
        return;
    }
    // Two players joining together must not both take i: the server writes it only while it is free.
    const std::string key = ArenaKeys::spawnCardKey(i);
    // The server's answer comes later, when the manager may be gone, so the callback holds a Ref
    // and checks it.
    zd::Ref<ArenaManager> self = this;
    client().setRoomPropertiesIf({{key, Value(std::int32_t(1))}}, {{key, Value(std::int32_t(0))}}, [self, i](bool applied) {
        auto* me = self.get();
        if (!me) return;
        if (!applied) {
            zd::log::info("arena: start position {} was taken meanwhile, trying the next", i);
            // Someone else wrote the key between the check and this request. The search goes on
            // behind the lost position, so it ends after at most the remaining ones.
            me->claimFrom(i + 1);
            return;
        }
        // Set just after the claim has held, since createPlayerCard reads it for both the card's
        // pose and its pad.
        me->startPosIndex = i;
        me->createPlayerCard();
    });
}

void ArenaManager::createPlayerCard() {
    auto& net = client();
    const int m = int(startPositions.size());
    // Without a usable marker the card is created at the origin, unturned.
    zd::vec3 at(0);
    zd::quat turn = zd::kIdentity;
    if (startPosIndex < m)
        if (auto* start = startPositions[std::size_t(startPosIndex)].get()) {
            at = start->transform().position();
            turn = start->transform().rotation();
        }
    // The pad can be handed over just when onInstantiate has already put the new card into _cards
    // by the time this call returns; otherwise cardOf finds nothing.
    auto view = net.instantiate(ArenaTemplates::playerCard, toNet(at), toNet(turn));
    if (auto* card = view ? cardOf(view->viewId()) : nullptr)
        if (auto* script = card->getComponent<InstantiationResponsibleScript>()) script->spawnPlatform = platformOf(startPosIndex);
}

void ArenaManager::onPlayerEnteredRoom(const zd::net::Player& player) {
    zd::log::info("arena: player {} entered", player.actorNumber);
    client().setPlayerProperties(player.actorNumber, {{ArenaKeys::destroyed, Value()}});
    ArenaDashboardUI::refresh(client(), true);
}

void ArenaManager::onPlayerLeftRoom(const zd::net::Player& player) {
    zd::log::info("arena: player {} left", player.actorNumber);
    if (GameManager::Instance().gameType != Enums::GameType::Arena) return;
    // An inactive player may still come back, so the car is held rather than removed. View ids are
    // grouped by actor: if each actor had 1000 of them, view 2001 would belong to actor 2.
    if (player.isInactive)
        for (auto& [viewId, card] : _cards)
            if (viewId / zd::net::kViewsPerActor == player.actorNumber)
                if (auto* c = card.get())
                    if (auto* remote = c->getComponent<RemoteVehicle>()) remote->hold();
    // The member still has the value from before the departure, so a difference from the client
    // means this player has just become master. Setting it last makes the takeover run once for
    // each promotion.
    if (!isMasterClient && client().isMasterClient()) {
        if (!RobotIsDestroyed()) getRobotCustomProps();
        takeControlOnRobots();
        isMasterClient = true;
    }
    ArenaDashboardUI::refresh(client(), true);
}

// The board follows the room's table as well as the deaths' own updates: a count or a death
// flag may land after the update that should have shown it (they travel apart). A death flag
// coming true also tests for the end, so no board misses the last death.
namespace {

// A flag has to turn true to count. Clearing one, as on joining, rebuilds the rows without testing
// for the end of the match.
bool endsSomething(const zd::net::PropertyTable& changed) {
    for (const auto& [key, value] : changed)
        if ((key == ArenaKeys::destroyed || key.ends_with("_destroyed") || key.ends_with("_gone")) && value.getOr<bool>(false))
            return true;
    return false;
}

} // namespace

void ArenaManager::onRoomPropertiesUpdate(const zd::net::PropertyTable& changed) {
    // Only the robots' rows come from the room's table ("target_id" and the pads change often).
    for (const auto& [key, value] : changed)
        if (key.starts_with("robot")) {
            ArenaDashboardUI::refresh(client(), endsSomething(changed));
            // One refresh reads the whole room and endsSomething has looked at the whole change,
            // so the first robot key is enough.
            return;
        }
}

void ArenaManager::onPlayerPropertiesUpdate(const zd::net::Player&, const zd::net::PropertyTable& changed) {
    // The car icon's key may come after the row it belongs to.
    if (changed.count(ArenaKeys::kills) || changed.count(ArenaKeys::destroyed) ||
        changed.count(ArenaKeys::carIconPath))
        ArenaDashboardUI::refresh(client(), endsSomething(changed));
}

// Called on becoming master: writes the robot's properties again and names this player's own car
// as the target. Without a local car and its view the target stays as it was.
void ArenaManager::getRobotCustomProps() {
    ArenaProperties::republishRobot(client());
    auto* own = dynamic_cast<LocalVehicle*>(GameManager::Instance().playerRefference.get());
    if (own && own->netraView) client().setRoomProperties({{ArenaKeys::targetId, Value(own->netraView->viewId())}});
}

void ArenaManager::takeControlOnRobots() {
    const auto* room = client().currentRoom();
    if (!room) return;
    for (const auto& [viewId, ref] : _cards) {
        auto* card = ref.get();
        auto* script = card ? card->getComponent<InstantiationBotResponsibleScript>() : nullptr;
        if (!script) continue;
        // A destroyed robot may still have its card here, but there is nothing left to drive. The
        // takeover changes components on the cards and not the map, so the loop stays valid.
        if (ArenaProperties::boolOr(room->properties, ArenaRobots::key(script->slot, "destroyed"), false)) continue;
        takeControlOnRobot(*card);
    }
}

// Replaces a robot's remote role with a local one around the same car and view, so the robot goes
// on from where it is instead of being built again.
void ArenaManager::takeControlOnRobot(zd::GameObject& cardObject) {
    auto* card = &cardObject;
    auto* remote = card->getComponent<RemoteVehicle>();
    auto* script = card->getComponent<InstantiationBotResponsibleScript>();
    if (!remote || !script || !remote->netraView) return;
    // View and health are taken out first, because the remote role that holds them is destroyed
    // below.
    auto view = remote->netraView;
    const float health = remote->health();
    // The car has to be released before the role goes, since a role's base clean-up destroys the
    // car it still holds.
    zd::GameObject* car = remote->releaseCar();
    zd::GameObject::destroy(remote);
    if (!car) return;
    if (auto* controller = car->getComponentInChildren<zd::CarController>(true)) controller->canControl = true;
    if (auto* ai = car->getComponentInChildren<zd::AIController>(true)) {
        // Contacts and targets from before the takeover are cleared before the driver is switched
        // on, so it does not act on old ones.
        ai->barrierContact = false;
        ai->barrierZoneName.clear();
        ai->targetsInZone.clear();
        ai->setEnabled(true);
    }
    auto* local = card->addComponent<LocalVehicle>();
    local->robotSlot = script->slot;
    local->attach(client(), view);
    // The health is passed on because a new role starts with 100, which would heal a damaged
    // robot.
    local->initOnNewMaster(car, true, health);
    script->movableObject = car;
    zd::log::info("arena: this client drives robot {} now ({} health)", script->slot, health);
}

LocalVehicle* ArenaManager::localRobot() const {
    if (!robotPV || !robotPV->isMine()) return nullptr;
    auto* card = cardOf(robotPV->viewId());
    return card ? card->getComponent<LocalVehicle>() : nullptr;
}

// No room, no property or a value that is not a bool all count as destroyed, so a new master
// republishes the robot just when the room says it is alive.
bool ArenaManager::RobotIsDestroyed() const {
    const auto* room = client().currentRoom();
    const Value* v = room ? room->property(ArenaKeys::robotDestroyed) : nullptr;
    if (!v) return true;
    return v->getOr<bool>(true);
}

const zd::net::Player* ArenaManager::MasterPlayer() const {
    const auto* room = client().currentRoom();
    return room ? room->player(room->masterClientId) : nullptr;
}

zd::GameObject* ArenaManager::cardOf(std::int32_t viewId) const {
    auto it = _cards.find(viewId);
    return it == _cards.end() ? nullptr : it->second.get();
}

zd::GameObject* ArenaManager::playerCard() const {
    // Views of room objects have low ids that divide down to 0, so an actor number of 0 must not
    // match, or the robot's card could pass for the player's.
    const std::int32_t me = client().localActorNumber();
    for (const auto& [viewId, card] : _cards)
        if (me != 0 && viewId / zd::net::kViewsPerActor == me) return card.get();
    return nullptr;
}

void ArenaManager::onInstantiate(zd::net::NetworkView& view, const zd::net::Instantiation& what) {
    // The cards share ownership of their view, so the reference is exchanged for the client's
    // shared pointer. A view the client no longer knows gets no card.
    auto shared = client().findView(view.viewId());
    if (!shared || !zd::Engine::exists()) return;
    auto& resources = zd::Engine::current().resources();
    registerTemplates(resources);
    if (what.path != ArenaTemplates::playerCard && what.path != ArenaTemplates::robotCard &&
        what.path != ArenaTemplates::wayContainer) {
        zd::log::warning("arena: creation of unknown template '{}' (view {}) ignored", what.path, view.viewId());
        return;
    }
    const auto robotSlot = ArenaSeatRobots::slotOf(what);
    // A robot card whose creation data gives no slot is not built, as its room properties could
    // not be found.
    if (what.path == ArenaTemplates::robotCard && !robotSlot) return;
    zd::GameObject* card = resources.instantiate(what.path, fromNet(what.position), fromNet(what.rotation));
    if (!card) return;
    // Stored before bind, so code that runs during the binding can already find the card through
    // cardOf.
    _cards[view.viewId()] = card;
    if (auto* player = card->getComponent<InstantiationResponsibleScript>()) player->bind(client(), shared);
    if (auto* robot = card->getComponent<InstantiationBotResponsibleScript>()) {
        robot->slot = robotSlot.value_or(0);
        robot->bind(client(), shared);
    }
    if (auto* way = card->getComponent<WayContainerResponsible>()) way->bind(*this, shared);
}

// Follows the removal of a network view, unlike the method without arguments, which ends the
// manager. A view without a card, such as one whose creation was ignored, is skipped.
void ArenaManager::onDestroy(zd::net::NetworkView& view) {
    auto it = _cards.find(view.viewId());
    if (it == _cards.end()) return;
    if (auto* card = it->second.get()) zd::GameObject::destroy(card);
    _cards.erase(it);
}

void ArenaManager::clearCards() {
    for (auto& [viewId, card] : _cards)
        if (auto* c = card.get()) zd::GameObject::destroy(c);
    _cards.clear();
    // The cached views belong to the room just left; with them reset, update looks them up again
    // in the next one.
    robotPV.reset();
    waypointPV.reset();
}

// Runs on every update in a room, so after a silent loss the time to live is counted from the last
// update rather than from the moment the loss was noticed.
void ArenaManager::rememberPlace() {
    const auto* room = client().currentRoom();
    if (!room) return;
    ArenaPlace& place = places()[&client()];
    place.server = serverOf(client());
    place.room = room->name;
    place.actor = client().localActorNumber();
    place.ttlMs = room->options.playerTtlMs;
    place.leftAt = std::chrono::steady_clock::now();
    auto* own = dynamic_cast<LocalVehicle*>(GameManager::Instance().playerRefference.get());
    // Health and pose are written just while this client's own car exists; without it the entry
    // keeps what it had. The client is compared so that another connection's car is not stored
    // here.
    if (own && own->net == &client() && own->synchronisableObject) {
        place.health = own->health();
        place.hasPose = true;
        place.position = own->state.position;
        place.rotation = own->state.rotation;
    }
}

void ArenaManager::Disconnect() {
    auto& net = client();
    zd::log::info("Disconnect {} {}", net.inLobby() ? "True" : "False", net.inRoom() ? "True" : "False");
    if (net.inLobby()) net.leaveLobby();
    if (net.inRoom()) {
        // Must come before leaveRoom, as the place is read from the current room.
        rememberPlace();
        net.setPlayerProperties(net.localActorNumber(), {{ArenaKeys::carPosition, Value()}});
        net.leaveRoom(true);
    }
    net.disconnect();
    clearCards();
    // NoConnection is kept so that the status text goes on telling the player why the session
    // ended.
    if (_phase != Phase::NoConnection) _phase = Phase::Idle;
}

void ArenaManager::onDisconnected(zd::net::DisconnectCause cause) {
    zd::log::info("arena: disconnected ({})", zd::net::toString(cause));
    using C = zd::net::DisconnectCause;
    const bool timedOut = cause == C::ClientTimeout || cause == C::ServerTimeout;
    // Just one return is tried for each loss: _reconnecting stays set until a room is joined, so a
    // second timeout before that goes on to the no-connection page.
    if (timedOut && !_reconnecting && keptPlace(client())) {
        // Lost in the middle of a match: go straight back for the place the room keeps.
        _reconnecting = true;
        clearCards();
        _phase = Phase::Connecting;
        // With the request under way, onConnectedToMaster finds the kept place and asks for the
        // room again.
        if (client().connectUsingSettings()) return;
    }
    _reconnecting = false;
    if (timedOut || cause == C::ConnectFailed) {
        _phase = Phase::NoConnection;
        if (showNoConnection)
            showNoConnection();
    }
    // Comes after the phase is set, because Disconnect leaves NoConnection alone but turns other
    // phases into Idle.
    Disconnect();
}

void ArenaManager::onApplicationPause(bool) {
    // The argument is not looked at, so both leaving and returning arrive here. Disconnect has set
    // the phase to Idle by the second call, which therefore ends at once.
    if (_phase == Phase::Idle || _phase == Phase::NoConnection) return;
    // Leaving the match by switching away ends it as a loss.
    if (auto* board = ArenaDashboardUI::of(client())) board->showArenaLosePopup(0);
    Disconnect();
}

std::string ArenaManager::statusText() const {
    switch (_phase) {
    case Phase::Idle: return "";
    case Phase::Connecting: return _reconnecting ? "Connection lost, reconnecting..." : "Connecting to the arena server...";
    case Phase::JoiningLobby:
    case Phase::Matchmaking: return "Looking for a room...";
    case Phase::Creating: return "Creating a room...";
    case Phase::NoConnection: return "No connection";
    case Phase::InRoom: {
        const auto* room = client().currentRoom();
        const int n = room ? room->playerCount() : 0;
        const int max = room && room->options.maxPlayers ? room->options.maxPlayers : 4;
        // Robots are company too: a room with any of them fights at once.
        const bool robots = room && !ArenaRobots::allDestroyed(*room);
        // The text appears just for a lone player with no robot to fight, as in "Waiting for
        // players (1/4)". A room without a player limit is shown with 4.
        return n < 2 && !robots ? fmt::format("Waiting for players ({}/{})", n, max) : std::string();
    }
    }
    return "";
}

void ArenaManager::update() {
    auto& net = client();
    net.service();
    if (!net.inRoom()) return;
    // Kept up to date so that a connection lost without warning still leaves a place to come back to.
    rememberPlace();
    // Tried on each update until the view exists, since the room's objects may arrive after the
    // join.
    if (!waypointPV) waypointPV = net.findView(1);
    if (!robotPV) robotPV = net.findView(2);
    if (_hasRestore) {
        auto* card = playerCard();
        auto* local = card ? card->getComponent<LocalVehicle>() : nullptr;
        // The replayed card may not have its car yet, so the restore waits for the controller.
        // Clearing the flag first applies it once; later updates must not pull the car back to the
        // old pose.
        if (local && local->carController) {
            _hasRestore = false;
            local->setHealth(_restore.health);
            if (_restore.hasPose)
                if (auto* body = local->carController->rigidbody()) body->setPose(_restore.position, _restore.rotation);
            zd::log::info("arena: took place {} back in {} ({} health)", _restore.actor, _restore.room, _restore.health);
        }
    }
}

} // namespace ZantorGames
