/*
 * Holds who controls a networked object and which handlers answer its calls. Outgoing calls go
 * through the client, incoming ones through invokeLocal. After detach() the client pointer is
 * null, and the methods that need it return null, 0 or false.
 */
#include "platform/net/NetworkView.h"

#include "platform/net/Client.h"

#include <algorithm>

namespace zd::net {

NetworkView::NetworkView(Client& client, std::int32_t viewId, std::int32_t ownerActor, std::string path)
    : _client(&client), _viewId(viewId), _ownerActor(ownerActor), _path(std::move(path)) {}

const Player* NetworkView::owner() const {
    if (!_client || _ownerActor == 0) return nullptr;
    const Room* room = _client->currentRoom();
    return room ? room->player(_ownerActor) : nullptr;
}

std::int32_t NetworkView::controllerActorNumber() const {
    if (_ownerActor != 0) return _ownerActor;
    const Room* room = _client ? _client->currentRoom() : nullptr;
    return room ? room->masterClientId : 0;
}

bool NetworkView::isMine() const {
    // The test against 0 matters: with no room, a room-owned view's controller is 0 too, and two
    // zeros would otherwise match.
    return _client && _client->localActorNumber() != 0 && controllerActorNumber() == _client->localActorNumber();
}

void NetworkView::addObserved(StreamObserver* component) {
    // Adding a component twice keeps one entry. The pointers aren't owned, so a component must be
    // removed before it dies.
    if (component && std::find(_observed.begin(), _observed.end(), component) == _observed.end())
        _observed.push_back(component);
}

void NetworkView::removeObserved(StreamObserver* component) {
    _observed.erase(std::remove(_observed.begin(), _observed.end(), component), _observed.end());
}

void NetworkView::onCall(std::string method, CallHandler handler) {
    _calls.insert_or_assign(std::move(method), std::move(handler));
}

bool NetworkView::call(std::string_view method, CallTarget target, ValueList args) {
    if (!_client) return false;
    return _client->sendCall(*this, method, target, std::move(args));
}

bool NetworkView::invokeLocal(std::string_view method, const ValueList& args, const MessageInfo& info) const {
    auto it = _calls.find(method);
    if (it == _calls.end()) return false;
    // A copy: the handler may replace itself or destroy the view.
    CallHandler handler = it->second;
    // No member may be touched after this call, since the view may be gone.
    handler(args, info);
    return true;
}

} // namespace zd::net
