// The networked cards of the arena. A player card builds its owner's car where it was
// created: on the owner's client the local car, waiting on its start platform, on the
// others a copy painted and fitted from the owner's properties. The robot card builds
// the robot's car, driven by the master client.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/net/NetworkView.h"

#include <memory>
#include <string>

namespace zd::net {
class Client;
}

namespace ZantorGames {

class VehicleBehaviour;

/// Creates a car from `path` with its bottom on `at`; falls back to the default car when
/// the template does not exist. Null only when not even that exists.
zd::GameObject* createArenaCar(const std::string& path, const zd::Transform& at);

class InstantiationResponsibleScript : public zd::Component {
public:
    /// The view of the card starting now (shared by all cards, valid during a start-up).
    static inline std::shared_ptr<zd::net::NetworkView> netraView;
    zd::Ref<zd::GameObject> movableObject;
    std::string carPath;
    zd::Ref<zd::GameObject> spawnPlatform;

    /// Set by whoever created the card, before it starts.
    void bind(zd::net::Client& client, std::shared_ptr<zd::net::NetworkView> view);
    std::string tryGetCarPath() const;
    void customiazeRemote();
    VehicleBehaviour* role() const { return _role.get(); }

    void start() override;
    void onDestroy() override;

private:
    zd::Routine disableSpawnPlatform();

    zd::net::Client* _net = nullptr;
    std::shared_ptr<zd::net::NetworkView> _view;
    zd::Ref<VehicleBehaviour> _role;
};

class InstantiationBotResponsibleScript : public zd::Component {
public:
    static inline std::shared_ptr<zd::net::NetworkView> netraView;
    zd::Ref<zd::GameObject> movableObject;
    std::string carPath;
    /// Which robot of the room this card is (0: the arena's own), from its creation data.
    int slot = 0;

    /// Builds the robot at once (nothing when the room's robot is already destroyed).
    void bind(zd::net::Client& client, std::shared_ptr<zd::net::NetworkView> view);
    void onDestroy() override;
};

} // namespace ZantorGames
