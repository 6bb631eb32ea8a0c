// A contract position in an open world: a trigger the player drives into to see its
// contracts, and a glowing column seen from afar whose colour tells its state
// (offering contracts, the destination of the running one). Off outside free roam.
#pragma once

#include "contracts/Contract.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace zd {
class Collider;
class MeshRenderer;
} // namespace zd

namespace ZantorGames::Contracts {

class ContractsDataScript;

class ContractPositionScript : public zd::Component {
public:
    ContractPositionScript();

    ContractsDataScript* contractsData;
    std::vector<Contract> contracts;
    zd::Ref<zd::MeshRenderer> renderer;
    zd::Ref<zd::Collider> collider;

    /// Switches the marker and its trigger on or off together.
    void setShown(bool on);
    bool shown() const { return _shown; }

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onTriggerEnter(zd::Collider& other) override;
    void onTriggerExit(zd::Collider& other) override;

private:
    void buildColumn();
    std::vector<zd::Ref<zd::MeshRenderer>> _marks;
    bool _shown = true;
    int _state = -1;
};

} // namespace ZantorGames::Contracts
