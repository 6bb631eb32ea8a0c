/*
 * Keeps enabled lights in a shared list, which the destructor also leaves.
 */
#include "platform/render/Light.h"

#include "platform/render/ComponentList.h"

namespace zd {

Light::~Light() { ComponentList<Light>::remove(this); }
void Light::onEnable() { ComponentList<Light>::add(this); }
void Light::onDisable() { ComponentList<Light>::remove(this); }
const std::vector<Light*>& Light::all() { return ComponentList<Light>::items(); }

Light* Light::sun() {
    Light* best = nullptr;
    // Only intensity is compared, not colour; on a tie the light earlier in the list wins.
    for (Light* l : all())
        if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
    return best;
}

} // namespace zd
