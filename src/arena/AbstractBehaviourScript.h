// What every arena car's role shares: health, the destroyed flag, the card's network
// view and the car it drives, and the receivers of the arena's calls on that view.
// It is the view's only observed component, so it also carries the car's state stream.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/net/NetworkView.h"
#include "platform/net/StreamObserver.h"

#include <memory>

namespace zd::net {
class Client;
}

namespace ZantorGames {

class AbstractBehaviourScript : public zd::Component, public zd::net::StreamObserver {
public:
    float health() const { return _health; }
    void setHealth(float h) { _health = h; }
    bool isDestroyed = false;
    std::shared_ptr<zd::net::NetworkView> netraView;
    zd::Ref<zd::GameObject> synchronisableObject;
    /// The client the card came from (its clock and its room).
    zd::net::Client* net = nullptr;

    /// Binds the role to its card's view: its calls and its stream.
    void attach(zd::net::Client& client, std::shared_ptr<zd::net::NetworkView> view);
    /// Lets go of the view without touching the car (the robot's hand-over keeps it).
    void detachFromView();

    virtual void receiveDamage(float /*damage*/, int /*strikerId*/, const zd::net::MessageInfo&) {}
    virtual void clearVehicleFromScene();
    virtual void doDeath(int strikerId, const zd::net::MessageInfo& info);

    void onStreamWrite(zd::net::StreamWriter&) override {}
    void onStreamRead(zd::net::StreamReader&, const zd::net::MessageInfo&) override {}
    void onDestroy() override;

protected:
    bool viewMatches(const zd::net::MessageInfo& info) const { return netraView && info.viewId == netraView->viewId(); }

private:
    float _health = 100;
};

} // namespace ZantorGames
