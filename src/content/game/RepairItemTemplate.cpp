/*
 * Registers a factory for a pickup: a root object holding the trigger box and the item script,
 * with a child that carries only the drawn spanner.
 */
#include "content/game/RepairItemTemplate.h"

#include "content/cars/MeshKit.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ResourceStore.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "pursuit/HealthItemScript.h"

#include <memory>

namespace ZantorGames {

using zd::vec3;

namespace {

zd::MeshPtr spannerMesh() {
    // A shaft with an open jaw on top and a ring at the foot, 1.6 m tall.
    auto m = zd::content::emptyMesh();
    zd::content::append(*m, *zd::meshes::box(vec3(0.22f, 1.1f, 0.12f)), zd::content::place(vec3(0)));
    zd::content::append(*m, *zd::meshes::box(vec3(0.16f, 0.38f, 0.14f)), zd::content::place(vec3(-0.2f, 0.7f, 0), vec3(0, 0, 18)));
    zd::content::append(*m, *zd::meshes::box(vec3(0.16f, 0.38f, 0.14f)), zd::content::place(vec3(0.2f, 0.7f, 0), vec3(0, 0, -18)));
    zd::content::append(*m, *zd::meshes::torus(0.2f, 0.07f, 16, 8), zd::content::place(vec3(0, -0.68f, 0), vec3(90, 0, 0)));
    m->markChanged();
    return m;
}

} // namespace

void registerRepairItemTemplate(zd::ResourceStore& resources) {
    // The factory captures shared holders that start empty, so the first item made fills them and
    // later items reuse the same mesh and material. A change to either through one item shows on
    // the others too.
    auto mesh = std::make_shared<zd::MeshPtr>();
    auto material = std::make_shared<zd::MaterialPtr>();
    resources.registerTemplate("Pursuit/RepairItem", [mesh, material] {
        if (!*mesh) *mesh = spannerMesh();
        if (!*material) {
            *material = zd::Material::make({0.25f, 0.95f, 0.4f, 1}, 0.3f, 0.7f);
            (*material)->emissive = vec3(0.1f, 0.55f, 0.2f);
        }
        auto* root = zd::GameObject::create("RepairItem");
        auto* trigger = root->addComponent<zd::BoxCollider>();
        trigger->isTrigger = true;
        // The box is 3 m tall and centred at 1.5, so it spans 0 to 3 above the root and reaches 2
        // m to each side.
        trigger->size = vec3(4, 3, 4);
        trigger->center = vec3(0, 1.5f, 0);
        // The drawn part is a separate child, so turning or moving it leaves the trigger box where
        // it is.
        auto* key = zd::GameObject::create("key", root);
        key->transform().setLocalPosition(vec3(0, 1.6f, 0));
        auto* drawn = key->addComponent<zd::MeshRenderer>(*mesh, *material);
        drawn->castShadows = false;
        auto* item = root->addComponent<HealthItemScript>();
        item->key = key;
        item->getRepairSound = zd::Engine::current().resources().load<zd::AudioClip>("Sounds/chime");
        return root;
    });
}

} // namespace ZantorGames
