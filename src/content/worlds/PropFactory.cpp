/*
 * Looks up materials and prop kinds by name and places props in the world. spawn() takes one of
 * two paths: a batched prop hands a world matrix per part to PropBatches, while the other kind
 * gets a root object with a child from part() for each of its parts. Both paths use the same
 * shared shapes and materials, and both measure the parts to fit a collider.
 */
#include "content/worlds/PropFactory.h"

#include "content/worlds/PropShapes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace ZantorGames {

using zd::vec3;

PropFactory::PropFactory(const WorldDescription& world) {
    for (const auto& m : world.materials) {
        auto mat = zd::Material::make(m.color, m.metallic, m.smoothness);
        mat->emissive = m.emissive;
        _materials[m.name] = mat;
    }
    // These point into `world`, so it must outlive the factory and its kinds must not be moved or
    // resized. When a name occurs twice, the last one wins.
    for (const auto& k : world.kinds) _kinds[k.name] = &k;
}

zd::MaterialPtr PropFactory::material(const std::string& name) const {
    if (auto it = _materials.find(name); it != _materials.end()) return it->second;
    // One shared grey, so parts with unknown names can still be batched together.
    static const zd::MaterialPtr grey = zd::Material::make(zd::vec4(0.5f, 0.5f, 0.5f, 1));
    return grey;
}

const PropKindDesc* PropFactory::kind(const std::string& name) const {
    auto it = _kinds.find(name);
    return it == _kinds.end() ? nullptr : it->second;
}

zd::GameObject* PropFactory::part(const PartDesc& p, zd::GameObject* parent) const {
    zd::GameObject* o = zd::GameObject::create(p.shape, parent);
    o->transform().setLocalPosition(p.offset);
    o->transform().setLocalEulerAngles(p.rotation);
    o->transform().setLocalScale(p.size);
    o->addComponent<zd::MeshRenderer>(PropShapes::get(p.shape), material(p.material));
    return o;
}

zd::GameObject* PropFactory::spawn(const PropKindDesc& kind, vec3 base, float yaw, float scale,
                                   zd::GameObject* parent, PropBatches* batches) const {
    const bool batched = batches && kind.tag.empty();
    // The sink grows with the prop: 0.2 at scale 2 lowers it by 0.4.
    const vec3 at = base - vec3(0, kind.sink * scale, 0);
    zd::GameObject* root = nullptr;
    if (!batched || kind.collider) {
        root = zd::GameObject::create(kind.name, parent);
        root->transform().setPosition(at);
        root->transform().setEulerAngles(vec3(0, yaw, 0));
        root->transform().setLocalScale(vec3(scale));
        if (!kind.tag.empty()) root->setTag(kind.tag);
    }
    // The root's placement again as a matrix, since a batched prop may have no root. It applies
    // right to left: scale, turn, then move.
    const zd::mat4 place = glm::translate(zd::mat4(1), at) * glm::mat4_cast(zd::eulerDegrees({0, yaw, 0})) *
                           glm::scale(zd::mat4(1), vec3(scale));
    // Clutter without a collider is small: it is not drawn far off and casts no shadow.
    const float reach = kind.collider ? 0.0f : 90.0f;
    // Starts inside out, so the first part sets both corners.
    vec3 lo(1e9f), hi(-1e9f);
    for (const auto& p : kind.parts) {
        if (batched) {
            const zd::mat4 local = glm::translate(zd::mat4(1), p.offset) * glm::mat4_cast(zd::eulerDegrees(p.rotation)) *
                                   glm::scale(zd::mat4(1), p.size);
            batches->add(at, PropShapes::get(p.shape), material(p.material), place * local, kind.collider, reach);
        } else {
            part(p, root);
        }
        // Wedges sit on their base; every other shape is centred on its offset.
        const vec3 centre = p.shape == "wedge" ? p.offset + vec3(0, p.size.y * 0.5f, 0) : p.offset;
        lo = glm::min(lo, centre - p.size * 0.5f);
        hi = glm::max(hi, centre + p.size * 0.5f);
    }
    if (kind.collider) {
        auto* box = root->addComponent<zd::BoxCollider>();
        // A zero colliderSize means the box is fitted to the parts, and colliderCenter is then
        // ignored. Sizes are unscaled because the root carries the scale; the root exists here, as
        // a kind with a collider gets one on either path.
        const bool given = glm::length(kind.colliderSize) > 0;
        box->size = given ? kind.colliderSize : hi - lo;
        box->center = given ? kind.colliderCenter : (lo + hi) * 0.5f;
    }
    return root;
}

} // namespace ZantorGames
