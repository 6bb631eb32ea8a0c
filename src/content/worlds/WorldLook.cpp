/*
 * Copies a world's look into the current render settings, which the whole scene shares, then
 * creates a shadow-casting directional light under the root.
 */
#include "content/worlds/WorldLook.h"

#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace ZantorGames {

void WorldLook::apply(const LookDesc& l, zd::GameObject* root) {
    zd::RenderSettings& s = zd::RenderSettings::current();
    s.skyTop = l.skyTop;
    s.skyHorizon = l.skyHorizon;
    s.skyGround = l.skyGround;
    s.ambientSky = l.ambientSky;
    s.ambientGround = l.ambientGround;
    s.ambientIntensity = l.ambientIntensity;
    s.fog = true;
    s.fogMode = zd::FogMode::Linear;
    s.fogColor = l.fogColor;
    s.fogStart = l.fogStart;
    s.fogEnd = l.fogEnd;
    s.cloudCover = l.clouds;
    // The clouds take the sun's strength, so a dim sun also dims them.
    s.cloudBrightness = l.sunIntensity;
    // Sun angles of (50, 100) give an offset of (1.3, 0.35).
    s.cloudOffset = zd::vec2(l.sunAngles.y * 0.013f, l.sunAngles.x * 0.007f); // each world its own sky
    // Calling this twice for one root would add a second sun.
    zd::GameObject* sun = zd::GameObject::create("Sun", root);
    sun->transform().setEulerAngles(l.sunAngles);
    auto* light = sun->addComponent<zd::Light>();
    light->type = zd::LightType::Directional;
    light->color = l.sunColor;
    light->intensity = l.sunIntensity;
    light->shadows = true;
}

} // namespace ZantorGames
