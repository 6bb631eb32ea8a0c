/*
 * Keeps one room's actors, objects and property tables in memory and accounts for their size.
 * Actors live in a map ordered by number and objects in a vector in creation order; lookups hand
 * out pointers into both. Adding something charges its footprint to the room's own total and to
 * the shared meter together, removing or shrinking gives it back to both, and destruction returns
 * what is left. Limits are not checked here, so callers must do that before they add or write.
 */
#include "ServerRoom.h"

#include <algorithm>

namespace zd::server {
namespace {

bool sameSecret(std::string_view a, std::string_view b) {
    // Every byte is compared, so the time taken says nothing about how much of a guess was right.
    if (a.size() != b.size() || a.empty()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::size_t objectBytes(const NetObject& o) { return footprint::kObject + o.creation.capacity(); }

} // namespace

std::size_t actorBytes(const std::string& userId, const std::string& nickname, const std::string& token) {
    return footprint::kActor + userId.size() + nickname.size() + token.size();
}

ServerRoom::ServerRoom(std::string name_, std::string lobby_, const net::RoomOptions& options_, std::uint64_t order_,
                       MemoryMeter& meter)
    : name(std::move(name_)), lobby(std::move(lobby_)), options(options_), order(order_), open(options_.open),
      visible(options_.visible), _meter(meter) {
    charge(footprint::kRoom + name.size() + lobby.size());
}

ServerRoom::~ServerRoom() { _meter.release(_bytes); }

void ServerRoom::charge(std::size_t n) {
    _bytes += n;
    _meter.charge(n);
}

void ServerRoom::release(std::size_t n) {
    // The clamp keeps the unsigned total from wrapping below zero, and the meter is given the same
    // clamped amount, so a room cannot hand back more than it was charged.
    n = std::min(n, _bytes);
    _bytes -= n;
    _meter.release(n);
}

Actor& ServerRoom::addActor(std::string userId, std::string nickname, std::string token, PeerId peer) {
    Actor a;
    // Numbers start at 1 and are not reused within the room, which leaves 0 free to mean the room
    // itself.
    a.number = _nextActor++;
    a.userId = std::move(userId);
    a.nickname = std::move(nickname);
    a.token = std::move(token);
    a.peer = peer;
    // The sizes have to be read here, since the move below may empty the strings.
    charge(actorBytes(a.userId, a.nickname, a.token));
    return _actors[a.number] = std::move(a);
}

Actor* ServerRoom::actor(std::int32_t number) {
    auto it = _actors.find(number);
    return it == _actors.end() ? nullptr : &it->second;
}

// The search runs on past a match, so its length does not show which place matched. Active and
// inactive places are both considered.
Actor* ServerRoom::actorWithToken(std::string_view token) {
    Actor* found = nullptr;
    for (auto& [n, a] : _actors)
        if (sameSecret(a.token, token)) found = &a;
    return found;
}

void ServerRoom::removeActor(std::int32_t number) {
    auto it = _actors.find(number);
    if (it == _actors.end()) return;
    const Actor& a = it->second;
    release(actorBytes(a.userId, a.nickname, a.token) + footprint::table(a.properties));
    _actors.erase(it);
}

int ServerRoom::activeCount() const {
    return static_cast<int>(std::count_if(_actors.begin(), _actors.end(), [](const auto& e) { return e.second.active; }));
}

std::int32_t ServerRoom::lowestActive() const {
    for (const auto& [n, a] : _actors)
        if (a.active) return n;
    return 0;
}

std::vector<PeerId> ServerRoom::peers(std::int32_t except) const {
    std::vector<PeerId> out;
    out.reserve(_actors.size());
    for (const auto& [n, a] : _actors)
        if (a.active && n != except) out.push_back(a.peer);
    return out;
}

std::uint64_t ServerRoom::nextExpiryMs() const {
    std::uint64_t next = 0;
    for (const auto& [n, a] : _actors)
        if (!a.active && (next == 0 || a.inactiveUntilMs < next)) next = a.inactiveUntilMs;
    return next;
}

const net::PropertyTable* ServerRoom::table(std::int32_t actor) {
    if (actor == 0) return &_properties;
    Actor* a = this->actor(actor);
    return a ? &a->properties : nullptr;
}

void ServerRoom::writeProperties(std::int32_t actor, const net::PropertyTable& changes) {
    net::PropertyTable* t = actor == 0 ? &_properties : &this->actor(actor)->properties;
    // The difference is measured against the table as it stands, so this must come before the
    // merge. A nonzero actor must be in the room, because its lookup above is used unchecked.
    std::ptrdiff_t delta = footprint::growth(*t, changes);
    if (delta > 0)
        charge(static_cast<std::size_t>(delta));
    else
        release(static_cast<std::size_t>(-delta));
    net::mergeProperties(*t, changes);
}

NetObject* ServerRoom::object(std::int32_t viewId) {
    for (auto& o : _objects)
        if (o.viewId == viewId) return &o;
    return nullptr;
}

void ServerRoom::addObject(NetObject object) {
    // Keeps the next room id above those in use: with the counter at 3, adding room object 5 moves
    // it to 6, and adding object 2 later leaves it at 6.
    if (object.owner == 0) nextRoomViewId = std::max(nextRoomViewId, object.viewId + 1);
    charge(objectBytes(object));
    _objects.push_back(std::move(object));
}

void ServerRoom::removeObject(std::int32_t viewId) {
    auto it = std::find_if(_objects.begin(), _objects.end(), [&](const NetObject& o) { return o.viewId == viewId; });
    if (it == _objects.end()) return;
    release(objectBytes(*it));
    _objects.erase(it);
}

std::vector<std::int32_t> ServerRoom::objectsOwnedBy(std::int32_t actor) const {
    std::vector<std::int32_t> out;
    for (const auto& o : _objects)
        if (o.owner == actor) out.push_back(o.viewId);
    return out;
}

} // namespace zd::server
