// The way container: a room-owned object next to the arena's own robot. On the master
// client it finds, every frame, the player car nearest to the robot and publishes its
// view as "target_id"; everywhere else it watches "robot_destroyed" and removes the
// robot's card and itself once the robot is gone. A client that becomes master swaps
// the watching role for the searching one.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/net/NetworkView.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ZantorGames {

class ArenaManager;

class WayContainerResponsible : public zd::Component {
public:
    std::shared_ptr<zd::net::NetworkView> pv;

    /// Set by the manager that built the container, before it starts.
    void bind(ArenaManager& manager, std::shared_ptr<zd::net::NetworkView> view);
    /// Gives the object its role: searching on the master, watching elsewhere.
    void init();

    void start() override { init(); }
    void update() override;

private:
    zd::Ref<ArenaManager> _manager;
    bool _started = false;
};

class LocalWayContainer : public zd::Component {
public:
    /// The value "target_id" holds until the first search.
    static constexpr std::int32_t kNoTarget = 1001;

    zd::Ref<zd::GameObject> robotTransform;
    bool found = false;
    std::vector<zd::Ref<zd::GameObject>> targets;
    std::int32_t viewId = kNoTarget;
    zd::Ref<ArenaManager> manager;

    void getTargets();
    void findNearestPlayer();
    void update() override;

private:
    std::vector<std::int32_t> _targetViews; ///< beside `targets`, the card view of each
    bool _published = false;                ///< the first search always writes
};

class RemoteWayContainer : public zd::Component {
public:
    zd::Ref<ArenaManager> manager;

    /// "target_id" when the room has it as an int, else the local player's card view.
    std::int32_t ViewID() const;
    void checkRobotStatus();
    void update() override { checkRobotStatus(); }
};

} // namespace ZantorGames
