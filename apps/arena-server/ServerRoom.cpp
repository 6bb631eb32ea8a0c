#include "ServerRoom.h"

#include <algorithm>

namespace zd::server {

ServerRoom::ServerRoom(std::string name_, std::string lobby_, const net::RoomOptions& options_, std::uint64_t order_)
    : name(std::move(name_)), lobby(std::move(lobby_)), options(options_), order(order_), open(options_.open),
      visible(options_.visible) {}

Actor& ServerRoom::addActor(std::string userId, std::string nickname, PeerId peer) {
    Actor a;
    a.number = _nextActor++;
    a.userId = std::move(userId);
    a.nickname = std::move(nickname);
    a.peer = peer;
    return _actors[a.number] = std::move(a);
}

Actor* ServerRoom::actor(std::int32_t number) {
    auto it = _actors.find(number);
    return it == _actors.end() ? nullptr : &it->second;
}

Actor* ServerRoom::inactiveActorOf(const std::string& userId) {
    for (auto& [n, a] : _actors)
        if (!a.active && a.userId == userId) return &a;
    return nullptr;
}

Actor* ServerRoom::activeActorOf(const std::string& userId) {
    for (auto& [n, a] : _actors)
        if (a.active && a.userId == userId) return &a;
    return nullptr;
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

NetObject* ServerRoom::object(std::int32_t viewId) {
    for (auto& o : _objects)
        if (o.viewId == viewId) return &o;
    return nullptr;
}

void ServerRoom::addObject(NetObject object) {
    if (object.owner == 0) nextRoomViewId = std::max(nextRoomViewId, object.viewId + 1);
    _objects.push_back(std::move(object));
}

void ServerRoom::removeObject(std::int32_t viewId) {
    std::erase_if(_objects, [&](const NetObject& o) { return o.viewId == viewId; });
}

std::vector<std::int32_t> ServerRoom::objectsOwnedBy(std::int32_t actor) const {
    std::vector<std::int32_t> out;
    for (const auto& o : _objects)
        if (o.owner == actor) out.push_back(o.viewId);
    return out;
}

} // namespace zd::server
