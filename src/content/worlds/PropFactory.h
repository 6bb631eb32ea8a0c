// Makes a world's props from its prop kinds: every part of a shape and material shares
// one mesh and one material so the renderer draws them in a few instanced batches; a
// box collider on the prop's own object. Untagged props are drawn through PropBatches;
// tagged ones (found by other code) keep a child object per part.
#pragma once

#include "content/worlds/PropBatches.h"
#include "content/worlds/WorldDescription.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"

#include <map>
#include <string>

namespace ZantorGames {

class PropFactory {
public:
    explicit PropFactory(const WorldDescription& world);

    /// The world's material of that name (a plain grey one for an unknown name).
    zd::MaterialPtr material(const std::string& name) const;
    const PropKindDesc* kind(const std::string& name) const;
    /// A prop standing on `base` (its base point), turned by `yaw` degrees. With `batches`, an
    /// untagged prop's parts are drawn there, and one without a collider has no object at all
    /// (the result is then null).
    zd::GameObject* spawn(const PropKindDesc& kind, zd::vec3 base, float yaw, float scale, zd::GameObject* parent,
                          PropBatches* batches = nullptr) const;
    /// One shaped part as a child of `parent`.
    zd::GameObject* part(const PartDesc& part, zd::GameObject* parent) const;

private:
    std::map<std::string, zd::MaterialPtr> _materials;
    std::map<std::string, const PropKindDesc*> _kinds;
};

} // namespace ZantorGames
