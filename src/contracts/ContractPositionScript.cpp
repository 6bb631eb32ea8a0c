/*
 * Makes a contract position visible and reports cars entering and leaving it to the shared
 * contracts data. Enabling finds the collider and renderer, builds the column and ring once, and
 * registers the position; disabling takes it off again. While shown, update recolours the marks
 * when this position becomes or stops being the running contract's destination.
 */
#include "contracts/ContractPositionScript.h"

#include "contracts/ContractsDataScript.h"
#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"

namespace ZantorGames::Contracts {
namespace {

// Offering contracts (gold), and the destination of the one under way (cyan, apart from sand and grass).
const zd::vec4 kOffer{1.0f, 0.62f, 0.08f, 0.34f};
const zd::vec4 kDestination{0.1f, 0.85f, 1.0f, 0.4f};

zd::MeshRenderer* part(zd::GameObject* parent, const char* name, zd::MeshPtr mesh, zd::vec3 at) {
    auto* o = zd::GameObject::create(name, parent);
    o->transform().setLocalPosition(at);
    auto* r = o->addComponent<zd::MeshRenderer>(std::move(mesh), zd::Material::make(kOffer));
    r->castShadows = false;
    return r;
}

// A car's collider may sit on a child object, so the tag is read from the attached rigidbody's
// object when there is one.
bool isPlayersCar(const zd::Collider& other) {
    const zd::GameObject* o = &other.gameObject();
    if (auto* body = other.attachedRigidbody()) o = &body->gameObject();
    return o->compareTag("Player");
}

bool onCarLayer(const zd::Collider& other) {
    const int layer = other.gameObject().layer();
    return layer == zd::Layers::Car || layer == zd::Layers::Vcx;
}

} // namespace

ContractPositionScript::ContractPositionScript() : contractsData(&ContractsDataScript::instance()) {}

void ContractPositionScript::buildColumn() {
    // Enabling again reuses the existing marks rather than stacking a second column.
    if (!_marks.empty()) return;
    // A tall see-through column and a ring at the ground: visible over hills and traffic.
    _marks.emplace_back(part(&gameObject(), "ContractColumn", zd::meshes::cylinder(2.4f, 40.0f, 20), zd::vec3(0, 20, 0)));
    _marks.emplace_back(part(&gameObject(), "ContractRing", zd::meshes::torus(4.2f, 0.35f, 32, 8), zd::vec3(0, 0.4f, 0)));
}

void ContractPositionScript::onEnable() {
    // With no active contracts data the position switches itself off before registering.
    if (!contractsData || !contractsData->isActive()) {
        gameObject().setActive(false);
        return;
    }
    // Looked up before buildColumn, so on the first enable it finds the marker's own renderer and
    // not one of the new marks.
    renderer = gameObject().getComponentInChildren<zd::MeshRenderer>(true);
    collider = gameObject().getComponent<zd::Collider>();
    buildColumn();
    contractsData->addPosition(*this);
}

void ContractPositionScript::onDisable() {
    if (contractsData) contractsData->removePosition(*this);
}

// Hiding disables the collider and renderers but leaves the object active and registered, so it
// can be shown again.
void ContractPositionScript::setShown(bool on) {
    _shown = on;
    if (auto* c = collider.get()) c->setEnabled(on);
    if (auto* r = renderer.get()) r->setEnabled(on);
    for (auto& m : _marks)
        if (auto* r = m.get()) r->setEnabled(on);
}

void ContractPositionScript::update() {
    if (!contractsData || !_shown) return;
    const auto& running = contractsData->currentContract;
    const int state = running && running->destination.get() == this ? 1 : 0;
    // Materials are touched just when the state changes, not on each update.
    if (state == _state) return;
    _state = state;
    const zd::vec4 color = state == 1 ? kDestination : kOffer;
    for (auto& m : _marks)
        if (auto* r = m.get()) {
            auto& material = r->ownMaterial();
            material.color = color;
            material.emissive = zd::vec3(color) * 0.9f;
        }
}

void ContractPositionScript::onTriggerEnter(zd::Collider& other) {
    // Being out of the car rules out the player test, but a collider on a car layer still counts
    // as entering.
    const bool player = isPlayersCar(other) && !GameManager::Instance().characterOutOfCar;
    if (!(player || onCarLayer(other)) || !contractsData) return;
    contractsData->enterPositionEvent(*this);
}

void ContractPositionScript::onTriggerExit(zd::Collider& other) {
    // Leaving needs both the player's tag and a car layer, so another vehicle driving out does not
    // end the visit.
    if (!(isPlayersCar(other) && onCarLayer(other)) || !contractsData) return;
    contractsData->exitPositionEvent();
}

} // namespace ZantorGames::Contracts
